// Turns the target to an angle (degrees, positive = clockwise) the short way
// round; it ends exactly on the angle asked for.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float seconds, float degrees);  // autoreleased
    void startWithTarget(Node* target) override;
    void update(double t) override;
    RotateTo* clone() const override;
    const char* typeName() const override { return "RotateTo"; }

  private:
    float end_ = 0.0f, start_ = 0.0f, diff_ = 0.0f;
};

}  // namespace engine
