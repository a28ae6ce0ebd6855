// The popup over a won level: it reports itself to analytics, plays the
// completion jingle and drops in a board titled "Level Completed" with three
// buttons: replay, next level, level menu. Every button leaves the play scene;
// the popup never closes by itself and stores nothing. After the last level
// (20) the next button is shrunk to nothing and the level-menu button pulses
// instead. Engine thread only.
#pragma once

#include "Classes/LevelPopup.h"
#include "Classes/LevelProgress.h"

class LevelCompleted : public LevelPopup {
  public:
    static constexpr const char* kBoardFile = "LevelComplete_Popup.png";
    static constexpr const char* kNextFile = "NextBtn_next (2).png";
    static constexpr const char* kScreenName = "Vantorra_LevelCompleted";
    static constexpr const char* kJingleFile = "LEVEL COMPLETED.mp3";
    static constexpr int kLastLevel = 20;

    // A complete popup (tap switch on, createActor run), autoreleased; null when the base
    // layer fails. The caller places and adds it.
    static LevelCompleted* create();
    bool init() override;

    // Builds the popup: analytics, jingle, dimmer, board, buttons, slide-in, title, pulse.
    void createActor();

    // With the pack switch "RecordProgress": this win's stars, the best time and, when it is
    // one, the "new best" mark, on the board below the title. Called once, before the popup is
    // added (the board slides in with them).
    void showResult(const LevelWin& win);
    engine::Label* getBestTimeLabel() const { return bestTimeLabel_; }
    engine::Label* getNewBestLabel() const { return newBestLabel_; }

    // Button actions; the tapped item is ignored. Each disables the three buttons and
    // replaces the running scene.
    void Reply_Method(engine::Ref* sender);
    void NextLevel_Method(engine::Ref* sender);
    void Level_Method(engine::Ref* sender);

    engine::MenuItemImage* getDimmerItem() const { return dimmerItem_; }
    engine::MenuItemImage* getBoardItem() const { return boardItem_; }
    engine::MenuItemImage* getReplayItem() const { return replayItem_; }
    engine::MenuItemImage* getLevelMenuItem() const { return levelMenuItem_; }
    engine::MenuItemImage* getNextItem() const { return nextItem_; }
    engine::Label* getBackTitle() const { return backTitle_; }
    engine::Label* getFrontTitle() const { return frontTitle_; }

    const char* gameClassName() const override { return "LevelCompleted"; }

    LevelCompleted() = default;  // prefer create()

  private:
    void disableButtons();

    // Members point into the node tree, which owns them.
    engine::MenuItemImage* dimmerItem_ = nullptr;
    engine::Menu* dimmerMenu_ = nullptr;
    engine::Label* backTitle_ = nullptr;
    engine::MenuItemImage* boardItem_ = nullptr;
    engine::Menu* boardMenu_ = nullptr;
    engine::MenuItemImage* replayItem_ = nullptr;
    engine::Menu* replayMenu_ = nullptr;
    engine::MenuItemImage* levelMenuItem_ = nullptr;
    engine::Menu* levelMenuMenu_ = nullptr;
    engine::MenuItemImage* nextItem_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
    engine::Label* frontTitle_ = nullptr;
    engine::Label* bestTimeLabel_ = nullptr;
    engine::Label* newBestLabel_ = nullptr;
};
