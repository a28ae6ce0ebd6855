/*
 * Draws the heads-up display of a level and keeps its countdown, the coloured time bar and the
 * power buttons. init builds the sprites through createActor and starts a keyed clock tick, which
 * counts clock_ down, redraws the bar and, once the clock is at 0, leads to the failed popup on
 * the parent play layer. Taps and powers change clock_ between ticks. A timed power stops the tick
 * and shows busyParticle_, whose visibility is the flag that a power is running;
 * PauseAllForSomeTime hides it and starts the tick again.
 */
#include "Classes/HUDLayer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "Classes/GlobalVariables.h"
#include "Classes/LevelFailed.h"
#include "Classes/PlayArea.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/gameConfig.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kFont = "GROBOLD.ttf";
constexpr engine::Color3B kTextColor{34, 42, 0};
// The clock tick and the end of a timed power have separate scheduler keys, so either can be
// cancelled without touching the other.
constexpr const char* kClockKey = "Change_Clock_Time";
constexpr const char* kPowerEndKey = "PauseAllForSomeTime";
constexpr int kBusyParticleZ = 500;
// Segments 1 to 12 are green, 13 to 24 take the yellow picture and 25 to 37 are red. The bar
// empties from the top, so red is what remains last.
constexpr int kFirstOrangeSegment = 13, kFirstRedSegment = 25;
// 37 segments of 27 ticks cover 999 ticks; updateTimeBar divides the clock by this to find how
// many segments stay lit.
constexpr int kTicksPerSegment = 27;

// Final heights of the coloured segments, top (1) to bottom (37), before the drop-in.
constexpr std::array<float, 38> kSegmentY = {
    0,   650, 635, 620, 605, 590, 576, 562, 546, 531, 516, 501, 485, 470, 455, 440, 425, 410, 395,
    381, 366, 351, 336, 321, 306, 292, 277, 262, 247, 232, 217, 203, 188, 173, 158, 143, 128, 113};

// The words on power button p (1..6); "" for a second word means one line.
constexpr std::array<std::array<const char*, 2>, 7> kPowerWords = {{{"", ""},
                                                                    {"More", "Timer"},
                                                                    {"Reveal", "One"},
                                                                    {"Magnet", ""},
                                                                    {"Magic", "Wand"},
                                                                    {"Zap", "Time"},
                                                                    {"Skip", "Level"}}};

std::string decimal(int n) {
    return std::to_string(n);
}

engine::Label* makeLabel(const std::string& text, float size,
                         engine::TextHAlignment h = engine::TextHAlignment::Center,
                         engine::TextVAlignment v = engine::TextVAlignment::Top) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size, {}, h, v);
    label->setTextColor(kTextColor);
    return label;
}

// The lists are 1-based with slot 0 left null. Index 0, a negative index, one past the end or a
// list not built yet gives null, which callers must expect.
template <typename T>
T* at(const std::vector<T*>& list, int i) {
    return i >= 1 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

}  // namespace

HUDLayer* HUDLayer::create() {
    return engine::createNode<HUDLayer>();
}

HUDLayer::~HUDLayer() = default;

bool HUDLayer::init() {
    if (!GameLayer::init()) return false;
    setTapSwitch(true);
    createActor();
    return true;
}

// The order matters: gameConfig is initialised before buildPowers reads the number of powers,
// timerBackground_ exists before buildTimer hangs the clock label on it, and the clock has its
// start value before the tick is started.
void HUDLayer::createActor() {
    using namespace engine;
    gameConfig::Initialize();
    const float sx = designScaleX(), sy = designScaleY();
    auto sprite = [&](const char* file, float x, float y, int z = 0) {
        Sprite* s = Sprite::create(file);
        s->setPosition(x * sx, y * sy);
        s->setScale(sx, sy);
        addChild(s, z);
        return s;
    };
    framePicture_ = sprite("PlayArea_BG.png", 512.0f, 384.0f);
    timeBarFrame_ = sprite("HUD_progressBar.png", 511.5f, 370.0f);
    buildTimeBar();
    bottomPanel_ = sprite("BottomPanel.png", 512.0f, 58.5f);
    topPanel_ = sprite("TopPanel.png", 512.0f, 710.0f);
    buildPowers();
    pauseButton_ = sprite("Pause_Button.png", 950.0f, 725.0f);
    timerBackground_ = sprite("Timer_Bg.png", 512.0f, 725.0f);
    buildTimer();
    levelBackground_ = sprite("CustomerNo_Bg.png", 104.0f, 725.0f);
    counterBackground_ = sprite("CustomerNo_Bg.png", 740.0f, 725.0f);
    counterBackground_->setScale(1.3f * sx, sy);
    buildLabels();
    SetAllPowerPosition();
    scheduleUpdate();
    startClockTick();
}

void HUDLayer::buildTimeBar() {
    using namespace engine;
    const float sx = designScaleX(), sy = designScaleY();
    colouredSegments_.assign(kSegments + 1, nullptr);
    greySegments_.assign(kSegments + 1, nullptr);
    for (int i = 1; i <= kSegments; ++i) {
        // The y is provisional: the coloured segment gets its height from kSegmentY just below,
        // and the grey one is moved by the drop-in loop. Only the x lasts.
        const Vec2 start{511.5f * sx, 610.0f - 15.0f * i};
        Sprite* grey = Sprite::create("Progress_Bg.png");
        const char* colour = i < kFirstOrangeSegment ? "Progress_Green.png"
                             : i < kFirstRedSegment  ? "Progress_Yellow.png"
                                                     : "Progress_Red.png";
        Sprite* coloured = Sprite::create(colour);
        for (Sprite* s : {grey, coloured}) {
            s->setPosition(start);
            s->setScale(sx, sy);
            addChild(s);
        }
        coloured->setPositionY(kSegmentY[i] * sy);
        greySegments_[i] = grey;
        colouredSegments_[i] = coloured;
    }
    // Drop-in: every coloured segment falls from 800 points above into its grey slot.
    for (int i = 1; i <= kSegments; ++i) {
        Sprite* coloured = colouredSegments_[i];
        coloured->stopAllActions();
        // At scale 1, segment 1 has height 650: its grey slot goes to 635, the coloured one starts
        // at 1450 and falls 815 points, ending at 635 on top of the slot.
        greySegments_[i]->setPositionY(coloured->getPositionY() - 15.0f * sy);
        coloured->setPositionY(coloured->getPositionY() + 800.0f);
        coloured->runAction(MoveBy::create(0.5f, {0.0f, -815.0f * sy}));
    }
}

void HUDLayer::buildPowers() {
    using namespace engine;
    const float sx = designScaleX(), sy = designScaleY();
    // A negative total counts as no powers, so the lists below still get their unused slot 0 and
    // the loops do nothing.
    const int count = std::max(0, gameConfig::totalNoOfPower());
    powerButtons_.assign(count + 1, nullptr);
    powerIcons_.assign(count + 1, nullptr);
    powerLabels_.assign(count + 1, nullptr);
    countBadges_.assign(count + 1, nullptr);
    countLabels_.assign(count + 1, nullptr);
    for (int p = 1; p <= count; ++p) {
        Sprite* button = Sprite::create("Power_Circle_Big.png");
        button->setPosition(95.0f * sx + 167.0f * (p - 1), 43.5f * sy);
        button->setScale(sx, sy);
        // Button 1 gets z-order 9 and button 6 gets 4, so a button lies above its right-hand
        // neighbour where the two overlap.
        addChild(button, 10 - p);
        powerButtons_[p] = button;
    }
    // Buttons 2, 4 and 6 sit a little lower, so the row of six reads as a wave.
    for (int p : {2, 4, 6})
        if (p <= count) powerButtons_[p]->setPositionY(40.5f * sy);

    for (int p = 1; p <= count; ++p) {
        Sprite* button = powerButtons_[p];
        // Icon, words and badge are placed in the button's own unscaled space; as its descendants
        // they take over its scale, so sx and sy are not applied again here.
        const Size size = button->getContentSize();
        char file[32];
        std::snprintf(file, sizeof file, "Power_%d.png", p);
        Sprite* icon = Sprite::create(file);
        icon->setPosition(size.width / 2.0f, size.height / 2.0f);
        button->addChild(icon);
        powerIcons_[p] = icon;

        std::string text;
        // A power beyond the word table still gets its icon and badge, with an empty label. Each
        // word is translated separately, so power 1 reads as two lines and power 3 as one.
        if (p < static_cast<int>(kPowerWords.size())) {
            text = QelMultiLanguageString(kPowerWords[p][0]);
            if (*kPowerWords[p][1]) text += "\n" + QelMultiLanguageString(kPowerWords[p][1]);
        }
        Label* label = makeLabel(text, 20.0f);
        label->setPosition(size.width / 1.5f, size.height / 2.0f);
        icon->addChild(label);
        powerLabels_[p] = label;

        Sprite* badge = Sprite::create("Power_Circle_Small.png");
        badge->setPosition(size.width / 1.05f, size.height / 1.1f);
        button->addChild(badge);
        countBadges_[p] = badge;
        Label* countLabel = makeLabel(decimal(gameConfig::getPowerValue(p)), 14.0f,
                                      TextHAlignment::Right, TextVAlignment::Top);
        const Size badgeSize = badge->getContentSize();
        countLabel->setPosition(badgeSize.width / 2.0f, badgeSize.height / 2.0f);
        badge->addChild(countLabel);
        countLabels_[p] = countLabel;
    }

    // Some languages' words do not fit the button at the common size.
    auto resize = [&](int p, float size) {
        // A power that has no button has no label either, and its resize is skipped.
        if (Label* l = at(powerLabels_, p)) l->setFontSize(size);
    };
    if (LanguageID == 19) {
        resize(1, 15.0f);
        resize(2, 10.0f);
        resize(4, 10.0f);
    } else if (LanguageID == 15) {
        resize(4, 13.0f);
    } else if (LanguageID == 29) {
        resize(1, 13.0f);
    }
}

void HUDLayer::buildTimer() {
    using namespace engine;
    const float sx = designScaleX(), sy = designScaleY();
    clock_ = kClockStart;
    timerLabel_ = makeLabel(decimal(clock_), 50.0f);
    const Size size = timerBackground_->getContentSize();
    timerLabel_->setPosition(size.width / 2.0f, size.height / 2.5f);
    timerBackground_->addChild(timerLabel_);

    busyParticle_ = ParticleSystem::create("OnTimerParticle.plist");
    busyParticle_->setPosition(512.0f * sx, 725.0f * sy);
    busyParticle_->setScale(sx, sy);
    // Hidden means that no timed power is running; if it started visible, Change_Clock_Time would
    // return early on each tick and the clock would stand still.
    busyParticle_->setVisible(false);
    addChild(busyParticle_.get(), kBusyParticleZ);
}

void HUDLayer::buildLabels() {
    const float sx = designScaleX(), sy = designScaleY();
    char text[256];
    std::snprintf(text, sizeof text, "%s %d", QelMultiLanguageString("Level").c_str(), whichLevel);
    levelLabel_ = makeLabel(text, 35.0f);
    levelLabel_->setPosition(104.0f * sx, 720.0f * sy);
    levelLabel_->setScale(sx, sy);
    addChild(levelLabel_);

    counterLabel_ = makeLabel("", 25.0f);
    counterLabel_->setPosition(740.0f * sx, 720.0f * sy);
    counterLabel_->setScale(sx, sy);
    addChild(counterLabel_);

    if (LanguageID == 41 || LanguageID == 19) levelLabel_->setFontSize(30.0f);
}

// --- per frame and the clock --------------------------------------------------------------------

void HUDLayer::update(float dt) {
    // The label and the dimming show the count as it was before this frame's top-up, which follows
    // in SetAllPowerPosition.
    for (int p = 1; p <= getPowerCount(); ++p) {
        const int count = gameConfig::getPowerValue(p);
        countLabels_[p]->setString(decimal(count));
        powerButtons_[p]->setOpacity(count < 1 ? 150 : 255);
    }
    SetAllPowerPosition();
}

// Despite its name this moves nothing: it shrinks the count badges out of sight and tops up the
// powers. It runs once at build time and again from each update. The loop covers ids 1 to 6
// whatever the number of buttons, so the badge may be null while the count is still raised.
void HUDLayer::SetAllPowerPosition() {
    for (int p = 1; p <= 6; ++p) {
        if (engine::Sprite* badge = getCountBadge(p)) badge->setScale(0.0f);
        // Refused once the sum would overflow, so the counts settle just below INT_MAX.
        gameConfig::AddPower(p, kPowerTopUp);
    }
}

void HUDLayer::startClockTick() {
    schedule([this](float dt) { Change_Clock_Time(dt); }, kTickSeconds, kClockKey);
}

// One step of the countdown. The tick that brings the clock from 1 to 0 only shows the 0; the
// level is lost on the following tick, so time gained in between still saves it.
void HUDLayer::Change_Clock_Time(float dt) {
    using namespace engine;
    if (isTimedPowerRunning()) return;
    if (clock_ > 0) {
        --clock_;
        showClock();
    } else {
        clock_ = 0;
        showClock();
        // Stopping the tick keeps this branch from running again, and queueing a second failed
        // step, during the wait below. Taps go off so that the player cannot go on playing
        // meanwhile.
        unschedule(kClockKey);
        if (PlayArea* play = playArea()) play->setTapSwitch(false);
        // kFailDelay is the shortest wait; it grows when the pack shows the missed differences and
        // that display asks for longer.
        float wait = kFailDelay;
        if (PlayArea* play = playArea();
            play && gameConfig::isPackSwitchOn("ShowMissedDifferences"))
            wait = std::max(wait, play->showMissedDifferences());
        // On the play layer, so that freezing the play scene holds the failed step too.
        levelLayer()->runAction(Sequence::create(DelayTime::create(wait),
                                                 CallFunc::create([this] { CallLevelFailed(); })));
    }
    updateTimeBar();
}

void HUDLayer::updateTimeBar() {
    // With 500 ticks left, 500 / 27 is 18, so 18 segments are hidden and 19 to 37 stay lit. With
    // 26 left only segment 37 is lit, and at 0 the test on clock_ puts that one out too.
    const int hidden = 36 - clock_ / kTicksPerSegment;
    // A clock of 999 or 1000 leaves the bar alone: segments hidden before a find stay hidden.
    if (hidden < 0) return;
    for (int j = 1; j <= kSegments; ++j)
        colouredSegments_[j]->setVisible(clock_ != 0 && j > hidden);
}

void HUDLayer::showClock() {
    if (timerLabel_) timerLabel_->setString(decimal(clock_));
}

// Out-of-range values are clamped, not refused. Only the number changes at once; the bar follows
// on the next tick that counts.
void HUDLayer::setClock(int ticks) {
    clock_ = std::clamp(ticks, 0, kClockMax);
    showClock();
}

// The particle's visibility is the only record of a running timed power. Hiding or showing it for
// looks alone would release or hold the clock.
bool HUDLayer::isTimedPowerRunning() const {
    return busyParticle_ && busyParticle_->isVisible();
}

// Neither the label nor the bar is redrawn here; both catch up on the next counted tick.
void HUDLayer::RightTap() {
    clock_ = std::min(clock_ + kRightTapTicks, kClockMax);
}

// A wrong tap costs nothing while a timed power holds the clock. A penalty that reaches 0 does not
// fail the level itself: the next tick finds the 0 and does.
void HUDLayer::WrongTap() {
    if (isTimedPowerRunning()) return;
    clock_ = std::max(clock_ - kWrongTapTicks, 0);
}

// --- powers -------------------------------------------------------------------------------------

void HUDLayer::PoewrAction(int p) {
    // GlobalPoWerCall stays 1 from the start of a magic wand until PauseAllForSomeTime, and blocks
    // every power in that time, not just a second wand.
    if (gameConfig::getPowerValue(p) <= 0 || GlobalPoWerCall == 1) return;
    switch (p) {
        case MoreTimer:
            gameConfig::AddPower(p, -1);
            clock_ = std::min(clock_ + kMoreTimerTicks, kClockMax);
            break;
        case MagicWand:
            // Checked before the count is lowered, so a refused wand is not used up.
            if (isTimedPowerRunning()) return;
            GlobalPoWerCall = 1;
            gameConfig::AddPower(p, -1);
            busyParticle_->setScale(0.0f);  // running, but not seen
            busyParticle_->setVisible(true);
            unschedule(kClockKey);
            // Dropping any pending end first leaves a single one, timed from this use.
            unschedule(kPowerEndKey);
            if (PlayArea* play = playArea()) play->MagicWard();
            scheduleOnce([this](float dt) { PauseAllForSomeTime(dt); }, kMagicWandSeconds,
                         kPowerEndKey);
            break;
        case ZapTime: {
            // Zap time leaves GlobalPoWerCall alone, so powers that are not timed can still be
            // used while it runs; another timed one is refused here or in the wand's case.
            if (isTimedPowerRunning()) return;
            gameConfig::AddPower(p, -1);
            busyParticle_->setScale(designScaleX(), 3.0f * designScaleY());
            busyParticle_->setVisible(true);
            unschedule(kClockKey);
            unschedule(kPowerEndKey);
            scheduleOnce([this](float dt) { PauseAllForSomeTime(dt); }, kZapTimeSeconds,
                         kPowerEndKey);
            engine::AudioEngine& audio = engine::AudioEngine::getInstance();
            // An id of 0 means no looped effect was started. The earlier loop is stopped before
            // its id is overwritten, since without the id it could no longer be stopped singly.
            if (loopedEffectId_ != 0) audio.stopEffect(loopedEffectId_);
            loopedEffectId_ = playEffect("object tap sparkle.mp3", true);
            break;
        }
        default:
            // The remaining powers are only paid for here.
            gameConfig::AddPower(p, -1);
            break;
    }
}

// Ends a timed power rather than starting a pause. The particle must be hidden for the restarted
// tick to count, and the old tick is removed first so that only one runs.
void HUDLayer::PauseAllForSomeTime(float dt) {
    GlobalPoWerCall = 0;
    if (loopedEffectId_ != 0) engine::AudioEngine::getInstance().stopEffect(loopedEffectId_);
    if (busyParticle_) busyParticle_->setVisible(false);
    unschedule(kClockKey);
    unschedule(kPowerEndKey);
    startClockTick();
}

// --- level end and pause support --------------------------------------------------------------

void HUDLayer::CallLevelFailed() {
    PlayArea* play = playArea();
    // Without a play layer there is nothing to carry the popup, so the HUD just halts itself.
    if (!play) {
        pause();
        return;
    }
    play->PauseAllActionsAndScheduler();
    play->setTapSwitch(false);
    LevelPopup::addToLayer(play, LevelFailed::create(), LevelPopup::kEndZOrder,
                           LevelPopup::kFailedTag);
}

// Stops only the per-frame update, and with it the count refresh and top-up; the clock tick and a
// pending power end stay scheduled.
void HUDLayer::PauseAllMethod() {
    unscheduleUpdate();
}

// Pauses the direct children, not the HUD node itself, whose own scheduled callbacks are not held
// by this. The audio call reaches the effects of the whole game, not just the HUD's.
void HUDLayer::AllPause() {
    for (engine::Node* child : getChildren()) child->pause();
    engine::AudioEngine::getInstance().pauseAllEffects();
}

void HUDLayer::AllResume() {
    for (engine::Node* child : getChildren()) child->resume();
    engine::AudioEngine::getInstance().resumeAllEffects();
}

// When a timed power is running, its pending end must survive, or the clock would stay held. The
// tick started below then returns early until PauseAllForSomeTime replaces it.
void HUDLayer::ResumeAllMethod() {
    resume();
    // With no timed power pending, nothing else of the HUD may be left waiting.
    if (!isTimedPowerRunning()) unscheduleAllCallbacks();
    scheduleUpdate();
    startClockTick();
}

// --- lookups ------------------------------------------------------------------------------------

PlayArea* HUDLayer::playArea() const {
    // Null while the HUD has no parent or sits under another kind of node, so callers test the
    // result.
    return dynamic_cast<PlayArea*>(getParent());
}

// Falls back to the HUD itself, so the failed step still has a node to run on without a play
// layer.
engine::Node* HUDLayer::levelLayer() {
    engine::Node* play = playArea();
    return play ? play : this;
}

engine::Sprite* HUDLayer::getColouredSegment(int i) const {
    return at(colouredSegments_, i);
}
engine::Sprite* HUDLayer::getGreySegment(int i) const {
    return at(greySegments_, i);
}
engine::Sprite* HUDLayer::getPowerButton(int p) const {
    return at(powerButtons_, p);
}
engine::Sprite* HUDLayer::getPowerIcon(int p) const {
    return at(powerIcons_, p);
}
engine::Label* HUDLayer::getPowerLabel(int p) const {
    return at(powerLabels_, p);
}
engine::Sprite* HUDLayer::getCountBadge(int p) const {
    return at(countBadges_, p);
}
engine::Label* HUDLayer::getCountLabel(int p) const {
    return at(countLabels_, p);
}

void HUDLayer::describeState(DumpFields& out) const {
    GameLayer::describeState(out);
    out.emplace_back("clock", clock_);
}
