#include "Classes/LevelPause.h"

#include "Classes/GlobalVariables.h"
#include "Classes/MenuItems.h"
#include "Classes/PlayArea.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/demoClass.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

namespace {
constexpr float kLevelMenuTransitionSeconds = 0.5f;
constexpr const char* kShareEnableKey = "ShareEnable";
}  // namespace

LevelPause* LevelPause::create() {
    return engine::createNode<LevelPause>();
}

bool LevelPause::init() {
    if (!GameLayer::init()) return false;
    setTapSwitch(true);
    createActor();
    return true;
}

void LevelPause::createActor() {
    using engine::Vec2;
    isPauseScreen = 2;

    engine::Size win = engine::Director::getInstance()->getWinSize();
    const float sx = designScaleX(), sy = designScaleY();
    const float w = win.width, h = win.height;

    dimmerItem_ = addButton(kDimmerFile, Vec2(w / 2, h / 2), nullptr, &dimmerMenu_);
    // The 40 points lift the board clear of the button rows on every screen; not scaled.
    boardItem_ = addButton(kBoardFile, Vec2(w / 2, 420 * sy - 40), nullptr, &boardMenu_);

    auto action = [this](void (LevelPause::*method)(engine::Ref*)) {
        return [this, method](engine::Ref* sender) { (this->*method)(sender); };
    };
    replayItem_ = addButton(kReplayFile, Vec2(300 * sx, 250 * sy),
                            action(&LevelPause::Reply_Method), &replayMenu_);
    resumeItem_ = addButton(kResumeFile, Vec2(w / 2, 250 * sy), action(&LevelPause::Resume_Method),
                            &resumeMenu_);
    levelMenuItem_ = addButton(kLevelMenuFile, Vec2(724 * sx, 250 * sy),
                               action(&LevelPause::Level_Method), &levelMenuMenu_);
    shareItem_ = addButton(kShareFile, Vec2(300 * sx, 380 * sy), action(&LevelPause::Share_Method),
                           &shareMenu_);
    soundItem_ = addButton(kSoundOnFile, Vec2(724 * sx, 380 * sy),
                           action(&LevelPause::Sound_Method), &soundMenu_);
    vocalItem_ = addButton(kVocalOnFile, Vec2(w / 2, 380 * sy), action(&LevelPause::Vocal_Method),
                           &vocalMenu_);

    addTitle(boardItem_, QelMultiLanguageString("Level Paused"), 70.0f, &backTitle_, &frontTitle_);
    // Two languages need a smaller title to stay on the board.
    if (backTitle_ && frontTitle_ && (LanguageID == 43 || LanguageID == 41)) {
        const float size = LanguageID == 43 ? 50.0f : 40.0f;
        backTitle_->setFontSize(size);
        frontTitle_->setFontSize(size);
    }

    applySwitch(vocalItem_, sound_flag, false);
    applySwitch(soundItem_, music, true);

    std::vector<engine::Menu*> sliding = {boardMenu_, replayMenu_, resumeMenu_, levelMenuMenu_,
                                          shareMenu_, soundMenu_,  vocalMenu_};
    slideIn(sliding, sliding);
}

void LevelPause::SetTime(int) {}

void LevelPause::applySwitch(engine::MenuItemImage* item, int flag, bool isMusic) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const bool on = flag == 1;
    if (isMusic) {
        audio.setBackgroundMusicVolume(on ? 1.0f : 0.0f);
        showPicture(item, on ? kSoundOnFile : kSoundOffFile);
    } else {
        audio.setEffectsVolume(on ? 1.0f : 0.0f);
        showPicture(item, on ? kVocalOnFile : kVocalOffFile);
    }
}

void LevelPause::toggle(engine::MenuItemImage* item, int& flag, bool isMusic) {
    using namespace engine;
    const float mean = meanScale();
    if (item) {
        item->runAction(Sequence::create(DelayTime::create(0.0f),
                                         ScaleTo::create(0.2f, 0.9f * mean),
                                         ScaleTo::create(0.25f, mean)));
    }
    buttonClick();
    // Only the two switch values flip; anything else was set on purpose elsewhere.
    if (flag == 1) {
        flag = 0;
    } else if (flag == 0) {
        flag = 1;
    }
    applySwitch(item, flag, isMusic);
}

void LevelPause::Sound_Method(engine::Ref*) {
    toggle(soundItem_, music, true);
}

void LevelPause::Vocal_Method(engine::Ref*) {
    toggle(vocalItem_, sound_flag, false);
}

void LevelPause::Resume_Method(engine::Ref*) {
    setKeySwitch(false);
    isplayArea = 1;
    isPauseScreen = 0;
    if (resumeItem_) resumeItem_->setEnabled(false);
    engine::AudioEngine::getInstance().resumeAllEffects();
    buttonClick();
    if (PlayArea* playArea = PlayArea::running()) playArea->ResumeAllActionsAndScheduler();
    // May be the last reference to this popup: nothing of it is used after this line.
    removeFromParent();
}

void LevelPause::Reply_Method(engine::Ref*) {
    engine::Log::write("You Pressed Reply from Level Pause");
    if (PlayArea* playArea = parentPlayArea()) playArea->setKeySwitch(false);
    isPauseScreen = 0;
    if (replayItem_) replayItem_->setEnabled(false);
    setKeySwitch(false);
    buttonClick();
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
}

void LevelPause::Level_Method(engine::Ref*) {
    if (PlayArea* playArea = parentPlayArea()) playArea->setKeySwitch(false);
    for (engine::MenuItemImage* item :
         {levelMenuItem_, replayItem_, resumeItem_, shareItem_, soundItem_, vocalItem_}) {
        if (item) item->setEnabled(false);
    }
    engine::AudioEngine::getInstance().stopAllEffects();
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(kLevelMenuTransitionSeconds, levelSelectionScene()));
    buttonClick();
    // isPauseScreen stays 2 here: level selection clears it when it is built.
}

void LevelPause::setButtonsEnabled(bool enabled) {
    for (engine::MenuItemImage* item :
         {shareItem_, levelMenuItem_, replayItem_, resumeItem_, soundItem_, vocalItem_}) {
        if (item) item->setEnabled(enabled);
    }
    if (shareMenu_) shareMenu_->setEnabled(enabled);
}

void LevelPause::Share_Method(engine::Ref*) {
    setButtonsEnabled(false);
    PlayArea* playArea = PlayArea::running();
    if (playArea) {
        playArea->setKeySwitch(false);
        playArea->setTapSwitch(false);
    }
    // The popup itself is frozen with the rest of the play scene, and a timer of a paused
    // node never fires; the share menu is never paused, so the buttons do come back.
    if (shareMenu_) {
        shareMenu_->scheduleOnce([this](float dt) { ShareEnable(dt); }, kShareLockSeconds,
                                 kShareEnableKey);
    }
    buttonClick();
    takeScreenshot(playArea);
}

void LevelPause::takeScreenshot(PlayArea* playArea) {
    // The shared picture shows the level as it looks without the host's vertical squeeze.
    // That squeeze (ScalePixels) sits on the scene, not on the play layer: giving the layer
    // ScalePixels / 100 afterwards would squeeze the level twice, so it gets back its own.
    setVisible(false);
    const float scaleY = playArea ? playArea->getScaleY() : 1.0f;
    if (playArea) playArea->setScaleY(1.0f);
    const bool saved = saveShareImage(playArea);
    if (playArea) playArea->setScaleY(scaleY);
    setVisible(true);
    if (saved) demoClass::Open_Share_Sheet();
}

void LevelPause::ShareEnable(float) {
    setButtonsEnabled(true);
    if (PlayArea* playArea = PlayArea::running()) {
        playArea->setKeySwitch(true);
        playArea->setTapSwitch(true);
    }
}
