/*
 * Builds the won-level popup and carries the player on to the next scene. init() runs
 * createActor(), which fills the item and menu pointers the later methods rely on, so showResult()
 * can then hang the stars and best time on the finished board. The three button handlers share one
 * pattern: disable the buttons, play the click, replace the running scene. Of these, only the
 * next-level handler changes whichLevel, so until it runs the variable still names the level just
 * won.
 */
#include "Classes/LevelCompleted.h"

#include "Classes/GlobalVariables.h"
#include "Classes/GoogleAnalytics.h"
#include "Classes/PlayArea.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/ScreenPictures.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

LevelCompleted* LevelCompleted::create() {
    return engine::createNode<LevelCompleted>();
}

bool LevelCompleted::init() {
    if (!GameLayer::init()) return false;
    ScreenPictures::warmAheadOfNextLevel(whichLevel);
    setTapSwitch(true);
    createActor();
    return true;
}

void LevelCompleted::createActor() {
    using namespace engine;
    GoogleAnalytics::sendScreen(kScreenName);
    // Old effects are stopped before the jingle starts, so the stop cannot cut the jingle off.
    AudioEngine::getInstance().stopAllEffects();
    playVoice(kJingleFile);

    Size win = Director::getInstance()->getWinSize();
    const float sx = designScaleX(), sy = designScaleY();
    dimmerItem_ =
        addButton(kDimmerFile, Vec2(win.width / 2, win.height / 2), nullptr, &dimmerMenu_);
    boardItem_ = addButton(kBoardFile, Vec2(win.width / 2, 420 * sy), nullptr, &boardMenu_);
    replayItem_ = addButton(
        kReplayFile, Vec2(350 * sx, 330 * sy), [this](Ref* s) { Reply_Method(s); }, &replayMenu_);
    levelMenuItem_ = addButton(
        kLevelMenuFile, Vec2(675 * sx, 330 * sy), [this](Ref* s) { Level_Method(s); },
        &levelMenuMenu_);
    nextItem_ = addButton(
        kNextFile, Vec2(512.5f * sx, 400 * sy), [this](Ref* s) { NextLevel_Method(s); },
        &nextMenu_);

    // The dimmer's menu is left out, so it stays in place while the board and buttons move.
    std::vector<Menu*> sliding = {boardMenu_, replayMenu_, levelMenuMenu_, nextMenu_};
    slideIn(sliding, sliding);

    addTitle(boardItem_, QelMultiLanguageString("Level Completed"), 60.0f, &backTitle_,
             &frontTitle_);
    if (LanguageID == 27 && frontTitle_) frontTitle_->setFontSize(40.0f);

    MenuItemImage* pulsing = nextItem_;
    // NextLevel_Method() adds one without checking a limit, so the zero scale is what stops 20
    // from becoming 21.
    if (whichLevel == kLastLevel) {
        // There is no level after the last one: the next button can be neither seen nor hit.
        if (nextItem_) nextItem_->setScale(0.0f, 0.0f);
        pulsing = levelMenuItem_;
    }
    if (pulsing) {
        // Each cycle lasts 0.6 s and ends on the mean scale, so the growth never builds up: with a
        // mean of 0.8 the button swings between 0.88 and 0.8.
        const float mean = meanScale();
        pulsing->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.3f, 1.1f * mean), ScaleTo::create(0.3f, mean))));
    }
}

void LevelCompleted::showResult(const LevelWin& win) {
    using namespace engine;
    // Without a board there is nothing to attach to, and both result labels stay null.
    if (!boardItem_) return;
    // On the board, in its own coordinates, so it slides in and scales with it. The board's
    // pictures are stored 1 / 0.82 wider than they look, as the popup is squeezed.
    const Size board = boardItem_->getContentSize();
    const float row = 60.0f;  // above the board's bottom edge, below the buttons
    // The row is laid out from the middle: on a board 800 wide, mid is 400, so the stars get x 150
    // and the pill 490.
    const float mid = board.width / 2;
    LevelProgress::addStars(boardItem_, win.stars, {mid - 250.0f, row}, 56.0f, 1.0f, 1);
    Sprite* pill = Sprite::create(LevelProgress::kBestPill);
    pill->setPosition(mid + 90.0f, row);
    boardItem_->addChild(pill, 1);
    // The width limit leaves a margin: a pill 200 wide gives the text 168. The label is a child of
    // the board, not of the pill, so it copies the pill's position and uses z-order 2 to be drawn
    // above it.
    bestTimeLabel_ = LevelProgress::fittedLabel(LevelProgress::bestTimeText(win.bestClock), 24.0f,
                                                pill->getContentSize().width * 0.84f);
    bestTimeLabel_->setPosition(pill->getPosition());
    boardItem_->addChild(bestTimeLabel_, 2);
    if (win.newBest) {
        Sprite* mark = Sprite::create(LevelProgress::kNewBestPill);
        mark->setPosition(mid, row + 58.0f);
        boardItem_->addChild(mark, 1);
        newBestLabel_ = LevelProgress::fittedLabel(QelMultiLanguageString("New Best!"), 24.0f,
                                                   mark->getContentSize().width * 0.8f);
        newBestLabel_->setTextColor({255, 255, 255});
        newBestLabel_->setPosition(mark->getPosition());
        boardItem_->addChild(newBestLabel_, 2);
    }
}

// Runs before the scene is replaced, so a second tap cannot start another switch or raise
// whichLevel twice. Null items are skipped.
void LevelCompleted::disableButtons() {
    for (engine::MenuItemImage* item : {levelMenuItem_, nextItem_, replayItem_}) {
        if (item) item->setEnabled(false);
    }
}

void LevelCompleted::Reply_Method(engine::Ref*) {
    if (PlayArea* playArea = parentPlayArea()) playArea->setKeySwitch(false);
    buttonClick();
    disableButtons();
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
}

void LevelCompleted::NextLevel_Method(engine::Ref*) {
    if (PlayArea* playArea = parentPlayArea()) playArea->setKeySwitch(false);
    buttonClick();
    disableButtons();
    // Raised before PlayArea::scene() is called, so the new scene is built with the next number,
    // for example 8 after 7.
    ++whichLevel;
    engine::Director::getInstance()->replaceScene(PlayArea::scene());
}

void LevelCompleted::Level_Method(engine::Ref*) {
    disableButtons();
    buttonClick();
    engine::Director::getInstance()->replaceScene(levelSelectionScene());
}
