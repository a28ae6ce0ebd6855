// The pause popup, added by the play layer (tag 121314) when the player pauses a
// level: a board titled "Level Paused" drops in with six buttons: replay, resume,
// level menu, share a screenshot of the level, and the music and sound-effect
// switches. Resume hands the frozen play scene back; replay and the level menu
// leave it; share and the switches keep the popup open. The switches change only
// the globals `music` and `sound_flag`, never the key-value store. While it is
// open `isPauseScreen` is 2. Engine thread only.
#pragma once

#include "Classes/LevelPopup.h"

class LevelPause : public LevelPopup {
  public:
    static constexpr const char* kBoardFile = "LevelComplete_popup_levelpause.png";
    static constexpr const char* kResumeFile = "LevelComplete_Resume.png";
    static constexpr const char* kShareFile = "LevelComplete_Share.png";
    static constexpr const char* kSoundOnFile = "LevelComplete_SoundOn.png";
    static constexpr const char* kSoundOffFile = "LevelComplete_SoundOff.png";
    static constexpr const char* kVocalOnFile = "LevelComplete_Vocal-on.png";
    static constexpr const char* kVocalOffFile = "LevelComplete_Vocal-off.png";
    // Seconds the buttons stay off after a share.
    static constexpr float kShareLockSeconds = 1.8f;

    // A complete popup (tap switch on, createActor run), autoreleased; null when the base
    // layer fails. The caller places and adds it.
    static LevelPause* create();
    bool init() override;

    // Builds the popup; sets isPauseScreen to 2 and applies the current switch states.
    void createActor();
    // The clock value of the paused level; not used.
    void SetTime(int ticks);

    // Button actions; the tapped item is ignored, so they can be called with null.
    // Resume_Method is also the back key's way out while the popup is open. Resume removes
    // the popup, which may destroy it: touch nothing of it afterwards.
    void Reply_Method(engine::Ref* sender);
    void Resume_Method(engine::Ref* sender);
    void Level_Method(engine::Ref* sender);
    void Share_Method(engine::Ref* sender);
    void Sound_Method(engine::Ref* sender);
    void Vocal_Method(engine::Ref* sender);
    // Gives the buttons (and the play layer's switches) back, 1.8 s after a share.
    void ShareEnable(float dt);

    engine::MenuItemImage* getDimmerItem() const { return dimmerItem_; }
    engine::MenuItemImage* getBoardItem() const { return boardItem_; }
    engine::MenuItemImage* getReplayItem() const { return replayItem_; }
    engine::MenuItemImage* getResumeItem() const { return resumeItem_; }
    engine::MenuItemImage* getLevelMenuItem() const { return levelMenuItem_; }
    engine::MenuItemImage* getShareItem() const { return shareItem_; }
    engine::Menu* getShareMenu() const { return shareMenu_; }
    engine::MenuItemImage* getSoundItem() const { return soundItem_; }
    engine::MenuItemImage* getVocalItem() const { return vocalItem_; }
    engine::Label* getBackTitle() const { return backTitle_; }
    engine::Label* getFrontTitle() const { return frontTitle_; }

    const char* gameClassName() const override { return "LevelPause"; }

    LevelPause() = default;  // prefer create()

  private:
    // The sound or vocal switch: press effect, click, flip `flag`, apply it.
    void toggle(engine::MenuItemImage* item, int& flag, bool music);
    void applySwitch(engine::MenuItemImage* item, int flag, bool music);
    void setButtonsEnabled(bool enabled);
    void takeScreenshot(PlayArea* playArea);

    // Members point into the node tree, which owns them.
    engine::MenuItemImage* dimmerItem_ = nullptr;
    engine::Menu* dimmerMenu_ = nullptr;
    engine::MenuItemImage* boardItem_ = nullptr;
    engine::Menu* boardMenu_ = nullptr;
    engine::MenuItemImage* replayItem_ = nullptr;
    engine::Menu* replayMenu_ = nullptr;
    engine::MenuItemImage* resumeItem_ = nullptr;
    engine::Menu* resumeMenu_ = nullptr;
    engine::MenuItemImage* levelMenuItem_ = nullptr;
    engine::Menu* levelMenuMenu_ = nullptr;
    engine::MenuItemImage* shareItem_ = nullptr;
    engine::Menu* shareMenu_ = nullptr;
    engine::MenuItemImage* soundItem_ = nullptr;
    engine::Menu* soundMenu_ = nullptr;
    engine::MenuItemImage* vocalItem_ = nullptr;
    engine::Menu* vocalMenu_ = nullptr;
    engine::Label* backTitle_ = nullptr;
    engine::Label* frontTitle_ = nullptr;
};
