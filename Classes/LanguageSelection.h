// The language popup: a board with eleven language buttons and a close button,
// added over the title screen or level selection. A pick stores the language
// and rebuilds the title screen 0.5 s later; the close removes the popup. Its
// full-window background item takes every touch, so nothing reaches the
// screen beneath while it is open.
#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
}  // namespace engine

class LanguageSelection : public engine::Layer {
  public:
    static constexpr int kBackgroundTag = 1000;
    static constexpr int kCloseTag = 1001;
    static constexpr int kLanguageCount = 11;
    static constexpr int kButtonSlots = 20;

    // Autoreleased, or null when the layer cannot be initialised. The caller adds it.
    static LanguageSelection* create();
    bool init() override;

    // The language id button `index` (0..10) picks, or -1 for any other index.
    static int languageIdForButton(int index);

    // Callback of every item of the popup; acts on the item's tag.
    void Button_TouchMethod(engine::Ref* sender);
    // 0.5 s after a pick: a new title screen replaces the running scene.
    void navigate(float dt);
    // 0.5 s after the close button: the popup leaves, the opener stays as it was.
    void CloseLanguage(float dt);

    engine::MenuItemImage* getLanguageButton(int index) const { return languageButtons_[index]; }
    engine::MenuItemImage* getCloseButton() const { return closeButton_; }
    engine::MenuItemImage* getBackgroundItem() const { return backgroundItem_; }

    const char* gameClassName() const override { return "LanguageSelection"; }

    LanguageSelection() = default;  // prefer create()

  private:
    void disableButtons();

    // Members point into the node tree, which owns them.
    engine::Size winSize_;
    float fx_ = 1.0f, fy_ = 1.0f;
    engine::MenuItemImage* backgroundItem_ = nullptr;
    engine::Menu* backgroundMenu_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    engine::Menu* closeMenu_ = nullptr;
    std::array<engine::MenuItemImage*, kButtonSlots> languageButtons_{};
    std::array<engine::Menu*, kButtonSlots> languageMenus_{};
};
