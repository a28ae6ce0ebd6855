// Fades the target's opacity (0..255) to an end value.
#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

// The start value is read from the target on each start, so a replayed fade or a clone begins at
// the opacity it then finds.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float seconds, uint8_t opacity);  // autoreleased
    void startWithTarget(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override;
    const char* typeName() const override { return "FadeTo"; }

  protected:
    uint8_t end_ = 255, start_ = 255;
};

// Overrides clone() so that a copy keeps its own type and typeName() instead of becoming a plain
// FadeTo.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float seconds);  // to 255
    FadeIn* clone() const override;
    const char* typeName() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);  // to 0
    FadeOut* clone() const override;
    const char* typeName() const override { return "FadeOut"; }
};

}  // namespace engine
