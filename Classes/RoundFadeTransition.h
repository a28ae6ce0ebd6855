// The game's iris transition: a full-window mask with a round hole shrinks onto
// the window centre, the scenes swap behind it at half time, and the mask grows
// out again. Every animated scene change of the game goes through it.
#pragma once

#include "engine/scene/Transition.h"

class RoundFadeTransition : public engine::Transition {
  public:
    // The mask is tagged 0xFADEFADE; node tags are ints, so it is stored as its
    // 32-bit two's-complement value.
    static constexpr int kMaskTag = static_cast<int>(0xFADEFADEu);
    static constexpr int kMaskZOrder = 2;
    // Scale at which only the mask's hole is on screen, and its scale at the swap.
    static constexpr float kOpenScale = 17.0f;
    static constexpr float kClosedScale = 1.0f;
    // The pack's mask picture: covers the window at scale 1 except for a round hole.
    static constexpr const char* kMaskFile = "RoundFade_Mask.png";

    // duration: seconds for the whole effect (half to close, half to open). Autoreleased,
    // ready for Director::replaceScene; null without an incoming scene.
    static RoundFadeTransition* create(float duration, engine::Scene* incoming);

    void onExit() override;
    const char* typeName() const override { return "RoundFadeTransition"; }
    const char* gameClassName() const override { return "RoundFadeTransition"; }

    RoundFadeTransition() = default;  // prefer create()

  protected:
    void start() override;
};
