// The title screen: the first scene of the game. A background, the title logo
// of the current language dropping in from above, the swaying play and language
// buttons, the spoken title and the title music, and the settings panel in the
// top-left corner (music, sound and share items that slide out of the settings
// button). Play leads to level selection through the round-fade transition; the
// language button opens the language popup over the screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/GameLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class Main_Screen : public GameLayer {
  public:
    // The title pictures of every language but `languageId`'s (English has none of its own).
    static std::vector<std::string> otherLanguagesTitles(int languageId);

    static constexpr int kLanguagePopupTag = 2373;
    static constexpr int kLanguagePopupZOrder = 100;
    static constexpr int kButtonZOrder = 5;
    static constexpr int kPanelZOrder = 50;
    static constexpr int kSparkleZOrder = 500;
    // Tags of the settings panel's items.
    static constexpr int kSettingTag = 1000;
    static constexpr int kSoundTag = 1002;
    static constexpr int kVocalTag = 1003;
    static constexpr int kShareTag = 1004;
    // Design points.
    static constexpr engine::Vec2 kPlayButtonPos{492, 168};
    static constexpr engine::Vec2 kLanguageButtonPos{719, 176};
    static constexpr engine::Vec2 kTitleRestPos{502, 574};
    static constexpr engine::Vec2 kPanelItemPos{-30, 400};
    // Seconds.
    static constexpr float kTouchOnDelay = 2.7f;
    static constexpr float kPlayTapDelay = 1.0f;
    static constexpr float kPlayTransitionSeconds = 1.5f;

    // A new scene holding a new title screen; autoreleased.
    static engine::Scene* scene();
    // Autoreleased, or null when the layer cannot be initialised.
    static Main_Screen* create();
    bool init() override;

    // --- timed callbacks (seconds since the last call, unused) ----------------------------------
    void startVocal(float dt);         // speaks the title
    void CallPopUP(float dt);          // host popup, promotion button, title music
    void setTouch(float dt);           // tap and key switches on
    void btn_ideal(float dt);          // the buttons sway
    void title_ideal(float dt);        // the English title squeezes
    void Other_title_ideal(float dt);  // any other title squeezes
    void play_tap(float dt);           // leaves for level selection

    // --- settings panel ------------------------------------------------------------------------
    void create_SettingPanel();
    // Callback of every panel item; acts on its tag.
    void ActionOnSettingPanel(engine::Ref* sender);
    void EnabledPanel(float dt = 0);  // items 1..3 pressable
    void DisabledPanel();
    void ShowSettingPanel();  // items 0..3 visible
    void HideSettingPanel();
    void More_delay(float dt);   // the host's promotion button comes back
    void TouchEnable(float dt);  // tap switch on

    // For tests and the dump. The nodes belong to the layer's tree.
    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getEnglishTitle() const { return englishTitle_; }
    engine::Sprite* getTitlePicture() const { return titlePicture_; }
    engine::Sprite* getTitleBoard() const { return titleBoard_; }
    engine::Sprite* getPlayButton() const { return playButton_; }
    engine::Sprite* getLanguageButton() const { return languageButton_; }
    engine::MenuItemImage* getPanelItem(int index) const { return panelItems_[index]; }
    engine::Menu* getPanelMenu() const { return panelMenu_; }
    int getPanelOpen() const { return panelOpen_; }
    engine::Vec2 getTouchLocation() const { return touchLocation_; }

    void describeState(DumpFields& out) const override;
    const char* gameClassName() const override { return "Main_Screen"; }

    Main_Screen() = default;  // prefer create()

  protected:
    // The tap handling, while the tap switch is on; the touch location is stored already.
    void onTapBegan(engine::Touch* touch, engine::Event* event) override;
    // The key handler: any released key while the key switch is on closes the language popup,
    // if one is open; it never leaves the title screen.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

  private:
    void btn_all();
    void multi_lang();
    void titleSqueeze(engine::Sprite* title);
    void titleDip(engine::Sprite* title, float secondJumpSeconds);
    void panelButtonClick();
    void shareTitleScreen();
    engine::Vec2 design(engine::Vec2 p) const;

    // Members point into the layer's tree, which owns them.
    engine::Sprite* background_ = nullptr;
    engine::Sprite* englishTitle_ = nullptr;
    engine::Sprite* titlePicture_ = nullptr;
    engine::Sprite* languageButton_ = nullptr;
    engine::Sprite* playButton_ = nullptr;
    engine::Vec2 touchLocation_;
    engine::Sprite* titleBoard_ = nullptr;
    unsigned buttonSoundId_ = 0;
    int panelOpen_ = 0;
    std::array<engine::MenuItemImage*, 4> panelItems_{};
    engine::Menu* panelMenu_ = nullptr;
};
