// Repeating an action a number of times, or until stopped.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);  // autoreleased
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Repeat* clone() const override;
    const char* typeName() const override { return "Repeat"; }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Restarts its action every time it ends; never done. Time left over at the end of one round
// is carried into the next, so rounds do not drift. A zero-length action runs once per frame.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);  // autoreleased
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    const char* typeName() const override { return "RepeatForever"; }

  private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
