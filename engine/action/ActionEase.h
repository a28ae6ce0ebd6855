// Easing wrappers: the inner action gets an eased progress. Back easing
// overshoots (back-in dips below 0 first, back-out beyond 1 before settling),
// with the classic overshoot 1.70158; both give exactly 0 and 1 at the ends.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The easing curve itself: maps progress [0,1] to eased progress.
    virtual double ease(double t) const = 0;

  protected:
    bool initWithAction(ActionInterval* action);
    RefPtr<ActionInterval> inner_;
};

class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);  // autoreleased
    double ease(double t) const override;
    EaseBackIn* clone() const override;
    const char* typeName() const override { return "EaseBackIn"; }
};

class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);  // autoreleased
    double ease(double t) const override;
    EaseBackOut* clone() const override;
    const char* typeName() const override { return "EaseBackOut"; }
};

}  // namespace engine
