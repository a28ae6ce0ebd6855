// Actions that happen at once: the first step performs them and they are done.
#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

  protected:
    ActionInstant() = default;

  private:
    bool done_ = false;
};

// Calls a function. Inside a sequence it runs when the sequence reaches it.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);  // autoreleased
    void update(double t) override;
    CallFunc* clone() const override;
    const char* typeName() const override { return "CallFunc"; }

  private:
    std::function<void()> fn_;
};

// Shows or hides the target.
class Show : public ActionInstant {
  public:
    static Show* create();
    void update(double t) override;
    Show* clone() const override { return create(); }
    const char* typeName() const override { return "Show"; }
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(double t) override;
    Hide* clone() const override { return create(); }
    const char* typeName() const override { return "Hide"; }
};

}  // namespace engine
