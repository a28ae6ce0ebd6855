// The popup over a lost level (the clock ran out): it plays the failure jingle
// and drops in a board titled "Level Failed" with two buttons, replay and level
// menu; both leave the play scene. The play layer adds it with the tag 2373.
// Engine thread only.
#pragma once

#include "Classes/LevelPopup.h"

class LevelFailed : public LevelPopup {
  public:
    static constexpr const char* kBoardFile = "LevelComplete_Popup.png";
    // The pack's file name has a blank before the extension.
    static constexpr const char* kJingleFile = "LEVEL FAILED .mp3";

    // A complete popup (tap switch on, createActor run), autoreleased; null when the base
    // layer fails. The caller places and adds it.
    static LevelFailed* create();
    bool init() override;

    // Builds the popup: jingle, dimmer, board, buttons, title, slide-in.
    void createActor();

    // Button actions; the tapped item is ignored. Each disables both buttons and replaces
    // the running scene, with or without a play layer to switch off first.
    void Reply_Method(engine::Ref* sender);
    void Level_Method(engine::Ref* sender);

    engine::MenuItemImage* getDimmerItem() const { return dimmerItem_; }
    engine::MenuItemImage* getBoardItem() const { return boardItem_; }
    engine::MenuItemImage* getReplayItem() const { return replayItem_; }
    engine::MenuItemImage* getLevelMenuItem() const { return levelMenuItem_; }
    engine::Label* getBackTitle() const { return backTitle_; }
    engine::Label* getFrontTitle() const { return frontTitle_; }

    const char* gameClassName() const override { return "LevelFailed"; }

    LevelFailed() = default;  // prefer create()

  private:
    void leaving();

    // Members point into the node tree, which owns them.
    engine::MenuItemImage* dimmerItem_ = nullptr;
    engine::Menu* dimmerMenu_ = nullptr;
    engine::MenuItemImage* boardItem_ = nullptr;
    engine::Menu* boardMenu_ = nullptr;
    engine::Label* backTitle_ = nullptr;
    engine::MenuItemImage* replayItem_ = nullptr;
    engine::Menu* replayMenu_ = nullptr;
    engine::MenuItemImage* levelMenuItem_ = nullptr;
    engine::Menu* levelMenuMenu_ = nullptr;
    engine::Label* frontTitle_ = nullptr;
};
