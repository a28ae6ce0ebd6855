// Level selection: the twenty levels as pictures, four to a page on five pages
// that slide sideways with Next and Previous. A picture starts its level through
// the round-fade transition; the back button and the back key return to the
// title screen; the language button opens the language popup over the screen.
// Every level can be chosen at any time.
#pragma once

#include <array>

#include "Classes/GameLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class Level_Selection : public GameLayer {
  public:
    static constexpr int kLevelCount = 20;
    static constexpr int kLevelsPerPage = 4;
    static constexpr int kLanguagePopupTag = 3333;
    static constexpr int kLanguagePopupZOrder = 100;
    static constexpr int kButtonZOrder = 5;
    static constexpr int kSparkleZOrder = 500;
    // A menu's opacity doubles as its state: full works, dimmed does nothing.
    static constexpr int kMenuOn = 255;
    static constexpr int kMenuDimmed = 100;
    // Seconds.
    static constexpr float kTouchOnDelay = 2.0f;
    static constexpr float kPlayDelay = 0.8f;
    static constexpr float kTransitionSeconds = 1.0f;
    static constexpr float kPagingLock = 1.5f;
    static constexpr float kPageSlideSeconds = 0.9f;

    // A new scene holding a new level selection; autoreleased.
    static engine::Scene* scene();
    // Autoreleased, or null when the layer cannot be initialised.
    static Level_Selection* create();
    bool init() override;

    // --- menu callbacks --------------------------------------------------------------------
    void Next_Action(engine::Ref* sender);
    void Previous_Action(engine::Ref* sender);
    void Back_Action(engine::Ref* sender);

    // --- timed callbacks (seconds since the last call, unused) ------------------------------
    void setTouch(float dt);         // tap and key switches on
    void startVocal(float dt);       // the host's promotion button
    void ShowFullAd(float dt);       // asks the host for a full-screen ad
    void setButtonEnable(float dt);  // the three menus accept taps
    void setButtonDisable();
    void GoToPlayArea(float dt);      // the chosen level, through the round-fade transition
    void GotoMainPlayArea(float dt);  // back to the title screen

    // For tests and the dump. The nodes belong to the layer's tree.
    int getCurrentPage() const { return currentPage_; }
    engine::Sprite* getLevelPicture(int i) const { return levelPictures_[i]; }
    engine::Vec2 getSlotPosition(int slot) const { return slots_[slot]; }
    engine::Menu* getNextMenu() const { return nextMenu_; }
    engine::Menu* getPreviousMenu() const { return previousMenu_; }
    engine::Menu* getBackMenu() const { return backMenu_; }
    engine::MenuItemImage* getNextItem() const { return nextItem_; }
    engine::MenuItemImage* getPreviousItem() const { return previousItem_; }
    engine::MenuItemImage* getBackItem() const { return backItem_; }
    engine::Sprite* getLanguageButton() const { return languageButton_; }
    engine::Sprite* getBackground() const { return background_; }
    float getPageGap() const { return pageGap_; }
    // Distance between neighbouring pages, design points: W + page gap / 2.
    // With the pack switch "RecordProgress": the stars' total over every level, or null.
    engine::Label* getStarTotalLabel() const { return starTotalLabel_; }

    float pageStride() const;
    int lastPage() const;

    void describeState(DumpFields& out) const override;
    const char* gameClassName() const override { return "Level_Selection"; }

    Level_Selection() = default;  // prefer create()

  protected:
    // The tap handling, while the tap switch is on; the touch location is stored already.
    void onTapBegan(engine::Touch* touch, engine::Event* event) override;
    // The back key: closes the language popup if it is open, else returns to the title screen.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

  private:
    void showProgress();
    void turnPage(int direction);
    void leaveForTitle();

    // Members point into the layer's tree, which owns them.
    engine::Sprite* background_ = nullptr;
    engine::Label* starTotalLabel_ = nullptr;
    engine::Sprite* languageButton_ = nullptr;
    engine::Vec2 touchLocation_;
    std::array<engine::Sprite*, kLevelCount> levelPictures_{};
    std::array<engine::Vec2, kLevelsPerPage> slots_{};
    engine::Menu* nextMenu_ = nullptr;
    engine::Menu* previousMenu_ = nullptr;
    engine::Menu* backMenu_ = nullptr;
    engine::MenuItemImage* nextItem_ = nullptr;
    engine::MenuItemImage* previousItem_ = nullptr;
    engine::MenuItemImage* backItem_ = nullptr;
    int currentPage_ = 0;
    int levelCount_ = kLevelCount;
    int levelsPerPage_ = kLevelsPerPage;
    float pageGap_ = 0.0f;
};
