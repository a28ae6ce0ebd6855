/*
 * Shows the lost-level popup and leads out of it. init() has createActor() build the board and its
 * two buttons, and both button handlers go through leaving() before they replace the running
 * scene. Nothing here changes the level number or stores a result.
 */
#include "Classes/LevelFailed.h"

#include "Classes/PlayArea.h"
#include "Classes/QelMultiLanguageString.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

LevelFailed* LevelFailed::create() {
    return engine::createNode<LevelFailed>();
}

bool LevelFailed::init() {
    if (!GameLayer::init()) return false;
    setTapSwitch(true);
    createActor();
    return true;
}

void LevelFailed::createActor() {
    using namespace engine;
    // Silencing old effects comes first, so it cannot silence the jingle started next.
    AudioEngine::getInstance().stopAllEffects();
    playVoice(kJingleFile);

    Size win = Director::getInstance()->getWinSize();
    const float sx = designScaleX(), sy = designScaleY();
    dimmerItem_ =
        addButton(kDimmerFile, Vec2(win.width / 2, win.height / 2), nullptr, &dimmerMenu_);
    boardItem_ = addButton(kBoardFile, Vec2(win.width / 2, 420 * sy), nullptr, &boardMenu_);
    // The two buttons share a height and sit 100 design units either side of x 512.
    replayItem_ = addButton(
        kReplayFile, Vec2(412 * sx, 350 * sy), [this](Ref* s) { Reply_Method(s); }, &replayMenu_);
    levelMenuItem_ = addButton(
        kLevelMenuFile, Vec2(612 * sx, 350 * sy), [this](Ref* s) { Level_Method(s); },
        &levelMenuMenu_);

    addTitle(boardItem_, QelMultiLanguageString("Level Failed"), 60.0f, &backTitle_, &frontTitle_);

    slideIn({levelMenuMenu_, replayMenu_, boardMenu_}, {boardMenu_, replayMenu_, levelMenuMenu_});
}

// The exit step both handlers share. It disables the buttons before the caller replaces the scene,
// so a second tap cannot start another switch.
void LevelFailed::leaving() {
    // The running scene's play layer, not the parent: the popup may stand on its own.
    if (PlayArea* playArea = PlayArea::running()) playArea->setKeySwitch(false);
    if (replayItem_) replayItem_->setEnabled(false);
    if (levelMenuItem_) levelMenuItem_->setEnabled(false);
    buttonClick();
}

void LevelFailed::Reply_Method(engine::Ref*) {
    leaving();
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
}

void LevelFailed::Level_Method(engine::Ref*) {
    leaving();
    engine::Director::getInstance()->replaceScene(levelSelectionScene());
}
