// Scales the target to an end scale, uniformly or per axis.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float seconds, float scale);  // autoreleased
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    ScaleTo* clone() const override;
    const char* typeName() const override { return "ScaleTo"; }

  private:
    float endX_ = 1.0f, endY_ = 1.0f, startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace engine
