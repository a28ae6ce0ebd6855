/*
 * Shows the levels as one long row of four-picture pages and slides that row past the window. init
 * places the row so that the page of the last chosen level is in view; turnPage then moves every
 * picture by one stride and keeps currentPage_ in step. A tap on a picture writes the global
 * whichLevel and schedules the change to the play scene. Input is held back by separate means: the
 * tap and key switches, each menu's enabled state, each menu's opacity, and the global
 * isMultiLanguagePopupOpen, so a change to one path must consider them together.
 */
#include "Classes/Level_Selection.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/LanguageSelection.h"
#include "Classes/LevelProgress.h"
#include "Classes/Main_Screen.h"
#include "Classes/MenuItems.h"
#include "Classes/PlayArea.h"
#include "Classes/RoundFadeTransition.h"
#include "Classes/demoClass.h"
#include "Classes/ScreenPictures.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Page-relative slots, design points: top left, top right, bottom left, bottom right.
constexpr engine::Vec2 kSlots[Level_Selection::kLevelsPerPage] = {
    {298, 490}, {709, 490}, {298, 230}, {709, 230}};

constexpr float kSlideInSeconds = 1.0f;
// One half of a press; a chosen picture runs eight of these, 0.64 s in total, which must fit
// within kPlayDelay (0.8 s).
constexpr float kPicturePressSeconds = 0.08f;
constexpr float kLanguageTapLock = 1.5f;

// The menu's opacity is its on/dimmed state; the item passes it on to its pictures.
engine::Menu* menuWith(engine::MenuItemImage* item) {
    item->setCascadeOpacityEnabled(true);
    return engine::Menu::create({item});
}

// Waits, then moves the node from wherever it stands to its resting place, overshooting slightly.
// The caller sets the starting position first.
void slideIn(engine::Node* node, float delay, engine::Vec2 to) {
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideInSeconds, to))));
}

}  // namespace

engine::Scene* Level_Selection::scene() {
    return sceneWith(create());
}

Level_Selection* Level_Selection::create() {
    return engine::createNode<Level_Selection>();
}

// Only half the gap counts: with the isIphone5 layout 110 adds 55 to the window width. init sets
// pageGap_ before it lays out the pictures, because placing and paging must use the same stride.
float Level_Selection::pageStride() const {
    return engine::Director::getInstance()->getWinSize().width + pageGap_ / 2;
}

int Level_Selection::lastPage() const {
    // The integer division comes before the ceiling: 20 / 4 levels give pages 0..4.
    return levelCount_ / levelsPerPage_ - 1;
}

bool Level_Selection::init() {
    if (!GameLayer::init()) return false;
    demoClass::QelPromotion_ShowHomeScreenPopup(false);
    isMainScreen = false;
    ScreenPictures::warmAhead(ScreenPictures::Screen::LevelSelection);
    isPauseScreen = 0;
    pageGap_ = isIphone5 ? 110.0f : 0.0f;
    demoClass::QelPromotion_ShowHomeScreenPopup(false);
    engine::AudioEngine::getInstance().playBackgroundMusic("level  screen.mp3", true);

    // These feed the page sum below: whichLevel 7 gives (7 - 1) / 4 = 1, the second page, so a
    // player coming back from a level finds its page open.
    levelCount_ = kLevelCount;
    levelsPerPage_ = kLevelsPerPage;
    // Before any level was chosen whichLevel is 0, which gives page 0 (division truncates).
    // A value outside 1..20 keeps to the pages that exist.
    currentPage_ = std::clamp((whichLevel - 1) / levelsPerPage_, 0, lastPage());

    // The back key stays dead until setTouch runs, 2 s from now.
    setKeySwitch(false);
    scheduleOnce([this](float dt) { setTouch(dt); }, kTouchOnDelay, "setTouch");
    scheduleOnce([this](float dt) { startVocal(dt); }, 0.6f, "startVocal");

    const float sx = designScaleX(), sy = designScaleY(), mean = meanScale();
    background_ = addBackground("Start_ipad.png");

    for (int s = 0; s < kLevelsPerPage; ++s) {
        slots_[static_cast<size_t>(s)] = {kSlots[s].x * sx, kSlots[s].y * sy};
    }
    const float stride = pageStride();
    for (int i = 0; i < kLevelCount; ++i) {
        // File names count levels from 1, while the picture array counts from 0.
        char file[32];
        std::snprintf(file, sizeof file, "Level_%d.png", i + 1);
        engine::Sprite* picture = engine::Sprite::create(file);
        // Picture 6 (level 7) takes slot 6 % 4 = 2, bottom left, on page 6 / 4 = 1.
        const engine::Vec2 slot = slots_[static_cast<size_t>(i % kLevelsPerPage)];
        const int page = i / kLevelsPerPage;  // whole pages
        picture->setPosition(slot.x + static_cast<float>(page) * stride, slot.y);
        picture->setScale(mean);
        addChild(picture, 0);
        // Shifts the whole row left so that currentPage_ lands in the window: opened on page 2,
        // page 0 lies two strides to the left and page 3 one to the right. turnPage moves by
        // relative steps and relies on this start.
        picture->setPositionX(picture->getPositionX() - static_cast<float>(currentPage_) * stride);
        levelPictures_[static_cast<size_t>(i)] = picture;
    }

    // Must follow the loop above, since the stars are added as children of the level pictures.
    if (LevelProgress::isOn()) showProgress();

    nextItem_ = imageItem("Next.png", [this](engine::Ref* s) { Next_Action(s); });
    nextItem_->setScale(mean);
    nextMenu_ = menuWith(nextItem_);
    nextMenu_->setPosition(1200 * sx, 350 * sy);
    addChild(nextMenu_, kButtonZOrder);
    // 1.4 s is this button's place in the staggered entrance; the others start at 1.2, 1.6 and 1.8
    // s.
    slideIn(nextMenu_, 1.4f, {997 * sx + static_cast<float>(I5_Width), 350 * sy});

    previousItem_ = imageItem("Previous.png", [this](engine::Ref* s) { Previous_Action(s); });
    previousItem_->setScale(mean);
    previousMenu_ = menuWith(previousItem_);
    previousMenu_->setPosition(-200 * sx, 350 * sy);
    addChild(previousMenu_, kButtonZOrder);
    slideIn(previousMenu_, 1.2f, {20 * sx - static_cast<float>(I5_Width), 350 * sy});

    backItem_ = imageItem("Level_back.png", [this](engine::Ref* s) { Back_Action(s); });
    backItem_->setScale(1.1f * mean);
    backMenu_ = menuWith(backItem_);
    backMenu_->setPosition(-200 * sx, 705 * sy);
    addChild(backMenu_, kButtonZOrder);

    languageButton_ = engine::Sprite::create("Start_Multi.png");
    languageButton_->setPosition(-200 * sx, 705 * sy);
    languageButton_->setScale(mean);
    addChild(languageButton_, kButtonZOrder);

    slideIn(backMenu_, 1.6f, {24 * sx - iphone_width, 705 * sy});
    slideIn(languageButton_, 1.8f, {124 * sx + iphone_width, 705 * sy});

    // Sets the opacities turnPage tests: Previous is dimmed on page 0 and Next on page 4; on the
    // pages between, neither is changed.
    if (currentPage_ == 0) previousMenu_->setOpacity(kMenuDimmed);
    if (currentPage_ == lastPage()) nextMenu_->setOpacity(kMenuDimmed);

    if (isIphone5) {
        // Squeezed about the window centre; the background is stretched back across the window.
        setScaleX(getScale() - 0.2f);
        // From a layer scale of 1, the layer becomes 0.8 and the background 0.8 + 0.45 = 1.25;
        // multiplied, they give 1 again.
        background_->setScaleX(getScaleX() + 0.45f);
    }
    scheduleOnce([this](float dt) { ShowFullAd(dt); }, 1.0f, "ShowFullAd");
    // onTapBegan takes its point from touchLocation_, not from the touch it is handed.
    followTouches(touchLocation_);
    getEventDispatcher()->setEnabled(true);
    return true;
}

void Level_Selection::showProgress() {
    // A won level's stars along the bottom of its picture, left of its number, so they slide
    // with the page; nothing on a level not won yet. Every level stays playable.
    for (int i = 0; i < kLevelCount; ++i) {
        // Records are numbered from 1, pictures from 0.
        const LevelRecord record = LevelProgress::read(i + 1);
        if (record.won)
            LevelProgress::addStars(levelPictures_[static_cast<size_t>(i)], record.stars,
                                    {96.0f, 30.0f}, 46.0f, 0.8f, 1);
    }
    const float sx = designScaleX(), sy = designScaleY(), mean = meanScale();
    engine::Sprite* pill = engine::Sprite::create(LevelProgress::kBestPill);
    pill->setPosition(512 * sx, 705 * sy);
    pill->setScale(mean);
    addChild(pill, kButtonZOrder);
    const engine::Size box = pill->getContentSize();
    engine::Sprite* star = engine::Sprite::create(LevelProgress::kStarFull);
    // The star is a child of the pill, so it is placed in the pill's own unscaled coordinates and
    // takes on its scale.
    star->setPosition(box.width * 0.22f, box.height / 2);
    pill->addChild(star, 1);
    starTotalLabel_ =
        LevelProgress::fittedLabel(std::to_string(LevelProgress::totalStars()) + " / " +
                                       std::to_string(kLevelCount * LevelProgress::kMaxStars),
                                   28.0f, box.width * 0.5f);
    // The label is a sibling of the pill, not a child, so the offset within the pill has to be
    // multiplied by mean here. Its width was fitted to the unscaled pill, and the same scale on
    // both keeps the fit.
    starTotalLabel_->setPosition(512 * sx + box.width * 0.1f * mean, 705 * sy);
    starTotalLabel_->setScale(mean);
    addChild(starTotalLabel_, kButtonZOrder);
}

// --- timed callbacks ---------------------------------------------------------------------------

void Level_Selection::setTouch(float) {
    // Ends the waits begun by init, turnPage and the language button. It turns on both switches,
    // whichever of them had been turned off.
    setTapSwitch(true);
    setKeySwitch(true);
}

void Level_Selection::startVocal(float) {
    demoClass::QelPromotion_ShowMoreButton();
}

void Level_Selection::ShowFullAd(float) {
    demoClass::ShowFullScreenAd();
}

void Level_Selection::setButtonEnable(float) {
    // Restores only the enabled state. A dimmed menu takes taps again, but turnPage still ignores
    // them because of its opacity.
    for (engine::Menu* m : {nextMenu_, previousMenu_, backMenu_}) m->setEnabled(true);
}

void Level_Selection::setButtonDisable() {
    for (engine::Menu* m : {nextMenu_, previousMenu_, backMenu_}) m->setEnabled(false);
}

void Level_Selection::GoToPlayArea(float) {
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(kTransitionSeconds, PlayArea::scene()));
}

void Level_Selection::leaveForTitle() {
    engine::Director::getInstance()->replaceScene(
        RoundFadeTransition::create(kTransitionSeconds, Main_Screen::scene()));
}

void Level_Selection::GotoMainPlayArea(float) {
    // Drops pending callbacks first, so that a setTouch or setButtonEnable left from a page turn
    // cannot bring input back during the transition.
    unscheduleAllCallbacks();
    demoClass::QelPromotion_HideMoreButton();
    leaveForTitle();
}

// --- buttons -----------------------------------------------------------------------------------

void Level_Selection::turnPage(int direction) {
    engine::Menu* menu = direction > 0 ? nextMenu_ : previousMenu_;
    engine::Menu* other = direction > 0 ? previousMenu_ : nextMenu_;
    engine::MenuItemImage* item = direction > 0 ? nextItem_ : previousItem_;

    // The lock starts before the opacity test, so a tap on a dimmed button also holds off the
    // menus and picture taps for 1.5 s. It outlasts the 0.9 s slide, which keeps a second turn
    // from cutting the first one short and leaving the row between pages.
    setButtonDisable();
    scheduleOnce([this](float dt) { setButtonEnable(dt); }, kPagingLock, "setButtonEnable");
    setTapSwitch(false);
    scheduleOnce([this](float dt) { setTouch(dt); }, kPagingLock, "setTouch");
    // Opacity serves as the end-of-row test: a dimmed button stops here without sound or movement.
    if (menu->getOpacity() != kMenuOn || isMultiLanguagePopupOpen) return;

    buttonClick();
    buttonPop(item);
    if (direction > 0) {
        if (levelsPerPage_ * currentPage_ >= levelCount_) return;
        // Leaving a page in this direction means there is one to go back to, so the opposite
        // button always works again.
        other->setOpacity(kMenuOn);
        ++currentPage_;
        // Going from page 3 to page 4 dims Next, and that is what stops the following tap at the
        // opacity test above.
        if (currentPage_ == lastPage()) menu->setOpacity(kMenuDimmed);
    } else {
        if (currentPage_ <= 0) return;
        other->setOpacity(kMenuOn);
        --currentPage_;
        if (currentPage_ == 0) menu->setOpacity(kMenuDimmed);
    }
    // Going forward moves the pictures left. Those out of view move too, so the row keeps its
    // spacing.
    const float dx = direction > 0 ? -pageStride() : pageStride();
    for (engine::Sprite* picture : levelPictures_) {
        // Clears anything still running on the picture, so that only the new slide decides where
        // it ends.
        picture->stopAllActions();
        picture->runAction(
            engine::EaseBackOut::create(engine::MoveBy::create(kPageSlideSeconds, {dx, 0})));
    }
}

void Level_Selection::Next_Action(engine::Ref*) {
    turnPage(+1);
}

void Level_Selection::Previous_Action(engine::Ref*) {
    turnPage(-1);
}

void Level_Selection::Back_Action(engine::Ref*) {
    setButtonDisable();
    if (isMultiLanguagePopupOpen) return;
    // Switched off before the animation, so that the back key cannot start a second scene change
    // while the button is still popping.
    setKeySwitch(false);
    buttonClick();
    setTapSwitch(false);
    // The zero-second step collapses the button at once; it then grows back over half a second,
    // and only after that does the screen change.
    backItem_->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(0.0f, 0.0f)),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, meanScale())),
        engine::CallFunc::create([this] { GotoMainPlayArea(0); })));
}

// --- touches and keys --------------------------------------------------------------------------

void Level_Selection::onTapBegan(engine::Touch*, engine::Event*) {
    if (isMultiLanguagePopupOpen) return;
    const engine::Vec2 p = touchLocation_;
    const float mean = meanScale();

    for (int i = 0; i < kLevelCount; ++i) {
        engine::Sprite* picture = levelPictures_[static_cast<size_t>(i)];
        // A picture still sliding after a page turn cannot be chosen.
        if (!picture->getBoundingBox().containsPoint(p) ||
            picture->getNumberOfRunningActions() != 0)
            continue;
        // From here until the play scene takes over, the back key must not send the player to the
        // title instead.
        setKeySwitch(false);
        whichLevel = i + 1;
        engine::ParticleSystem* sparkle =
            engine::ParticleSystem::create("Tap_on_number_particale.plist");
        sparkle->setScale(2 * mean);
        sparkle->setPosition(picture->getPosition());
        addChild(sparkle, kSparkleZOrder);
        // A second tap during the 0.8 s wait would otherwise choose another level.
        setTapSwitch(false);
        // Dimming both makes turnPage return early, so the page cannot slide away while the chosen
        // picture is pulsing.
        nextMenu_->setOpacity(kMenuDimmed);
        previousMenu_->setOpacity(kMenuDimmed);
        // Four pulses of 0.16 s end at 0.64 s, before GoToPlayArea fires at 0.8 s.
        picture->runAction(engine::Repeat::create(
            engine::Sequence::create(
                engine::EaseBackIn::create(
                    engine::ScaleTo::create(kPicturePressSeconds, 0.9f * mean)),
                engine::EaseBackOut::create(engine::ScaleTo::create(kPicturePressSeconds, mean))),
            4));
        scheduleOnce([this](float dt) { GoToPlayArea(dt); }, kPlayDelay, "GoToPlayArea");
        playEffect("particle 2.mp3");
        demoClass::QelPromotion_HideMoreButton();
    }

    if (languageButton_->getBoundingBox().containsPoint(p)) {
        setTapSwitch(false);
        engine::AudioEngine::getInstance().stopAllEffects();
        buttonClick();
        // Taps come back after 1.5 s whether or not the popup has closed; while
        // isMultiLanguagePopupOpen is set, the test at the top of this method ignores them.
        scheduleOnce([this](float dt) { setTouch(dt); }, kLanguageTapLock, "setTouch");
        buttonPop(languageButton_);
        demoClass::QelPromotion_HideMoreButton();
        // When the popup cannot be created, nothing is added and the screen carries on.
        if (LanguageSelection* popup = LanguageSelection::create()) {
            // onKeyReleased finds the popup again by this tag.
            addChild(popup, kLanguagePopupZOrder, kLanguagePopupTag);
        }
    }
}

void Level_Selection::onKeyReleased(engine::KeyCode, engine::Event*) {
    // The key code is not examined. With the popup open, a release only closes it and brings back
    // the promotion button that opening it had hidden; the screen itself stays.
    if (isMultiLanguagePopupOpen) {
        isMultiLanguagePopupOpen = false;
        removeChildByTag(kLanguagePopupTag, true);
        demoClass::QelPromotion_ShowMoreButton();
        return;
    }
    demoClass::QelPromotion_HideMoreButton();
    // Keeps a second release from replacing the scene again during the transition.
    setKeySwitch(false);
    leaveForTitle();
}

void Level_Selection::describeState(DumpFields& out) const {
    GameLayer::describeState(out);
    // Counted from 0, so the last page is written as 4.
    out.emplace_back("currentPage", currentPage_);
}
