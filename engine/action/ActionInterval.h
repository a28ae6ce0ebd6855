// Actions that take time. Progress is elapsed / duration, clamped to [0, 1];
// the step that reaches the duration applies exactly t = 1, so every action
// ends exactly on its end value, and a zero-length one completes in its first step.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

  protected:
    ActionInterval() = default;
    void initWithDuration(float seconds) { setDuration(seconds); }

  private:
    double elapsed_ = 0.0;
    bool stepped_ = false;
};

// Does nothing for a while; the usual first step of a sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float seconds);  // autoreleased
    DelayTime* clone() const override;
    const char* typeName() const override { return "DelayTime"; }
};

}  // namespace engine
