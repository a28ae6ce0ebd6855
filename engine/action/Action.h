// Base of everything a node can run. The ActionManager steps running actions
// once per frame with the frame's time; an action started during a frame
// begins with the next frame. Time is in seconds, kept in double precision.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Seconds.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    // Timings this close to a boundary count as having reached it (float frame steps).
    static constexpr double kTimeTolerance = 1e-6;

    // A fresh, autoreleased copy that has not started (to run the same action on another node).
    virtual Action* clone() const = 0;
    // Called when the action starts on `target`; captures start values.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(double dt) = 0;
    // Applies progress `t`: 0 at the start, 1 at the end (easing may go beyond).
    virtual void update(double t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual const char* typeName() const = 0;

  protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained; the ActionManager keeps the node alive while stepping

  private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    bool managed_ = false;  // owned by an ActionManager right now
};

// An action with a known length (instants have length 0).
class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }
    // Floats are read as the decimal they were written as (see decimalSeconds).
    void setDuration(float seconds) { setDurationExact(decimalSeconds(seconds)); }
    void setDurationExact(double seconds) { duration_ = seconds > 0 ? seconds : 0.0; }
    FiniteTimeAction* clone() const override = 0;

  protected:
    FiniteTimeAction() = default;
    double duration_ = 0.0;
};

}  // namespace engine
