// The heads-up display: its layout, the clock and its time bar, the level-failed
// step at 0, the power top-up and the pause support, inside a real play scene.
#include <climits>

#include "Classes/GlobalVariables.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "tests/game/PlayTestSupport.h"

using namespace gametest;
using engine::Vec2;

namespace {

// Adds nothing to PlayTest; the type exists so that these tests carry their own suite name.
class HUDLayerTest : public PlayTest {};

TEST_F(HUDLayerTest, LaysOutPanelsTimerLabelsAndButtons) {
    startLevel(3);
    HUDLayer* h = hud();
    struct Case {
        engine::Sprite* node;
        const char* file;
        Vec2 at;
    };
    // ASSERT_NE stands before the checks that dereference the node, so a missing sprite ends the
    // test with the file name from SCOPED_TRACE instead of crashing.
    for (const Case& c : {Case{h->getFramePicture(), "PlayArea_BG.png", {512, 384}},
                          Case{h->getTimeBarFrame(), "HUD_progressBar.png", {511.5f, 370}},
                          Case{h->getBottomPanel(), "BottomPanel.png", {512, 58.5f}},
                          Case{h->getTopPanel(), "TopPanel.png", {512, 710}},
                          Case{h->getPauseButton(), "Pause_Button.png", {950, 725}},
                          Case{h->getTimerBackground(), "Timer_Bg.png", {512, 725}},
                          Case{h->getLevelBackground(), "CustomerNo_Bg.png", {104, 725}},
                          Case{h->getCounterBackground(), "CustomerNo_Bg.png", {740, 725}}}) {
        SCOPED_TRACE(c.file);
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getFileName(), c.file);
        EXPECT_EQ(c.node->getPosition(), c.at);
        EXPECT_EQ(c.node->getParent(), h);
    }
    EXPECT_FLOAT_EQ(h->getCounterBackground()->getScaleX(), 1.3f);

    EXPECT_EQ(h->getLevelLabel()->getString(), "Level 3");
    EXPECT_EQ(h->getLevelLabel()->getFontSize(), 35.0f);
    EXPECT_EQ(h->getLevelLabel()->getPosition(), Vec2(104, 720));
    EXPECT_EQ(h->getCounterLabel()->getFontSize(), 25.0f);
    EXPECT_EQ(h->getCounterLabel()->getPosition(), Vec2(740, 720));
    EXPECT_EQ(h->getTimerLabel()->getString(), "1000");
    EXPECT_EQ(h->getTimerLabel()->getFontSize(), 50.0f);
    EXPECT_EQ(h->getTimerLabel()->getParent(), h->getTimerBackground());
    for (engine::Label* l : {h->getLevelLabel(), h->getCounterLabel(), h->getTimerLabel()}) {
        EXPECT_EQ(l->getFontFile(), "GROBOLD.ttf");
        EXPECT_EQ(l->getTextColor(), (engine::Color3B{34, 42, 0}));
    }

    engine::ParticleSystem* busy = h->getBusyParticle();
    EXPECT_EQ(busy->getFileName(), "OnTimerParticle.plist");
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(busy->getLocalZOrder(), 500);
    EXPECT_EQ(busy->getPosition(), Vec2(512, 725));

    // Asserted, not expected, because the loop below dereferences the button, icon and label of
    // powers 1 to 6.
    ASSERT_EQ(h->getPowerCount(), 6);
    const char* texts[] = {"More\nTimer", "Reveal\nOne", "Magnet",
                           "Magic\nWand", "Zap\nTime",   "Skip\nLevel"};
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        engine::Sprite* button = h->getPowerButton(p);
        EXPECT_EQ(button->getFileName(), "Power_Circle_Big.png");
        // Powers count from 1 and stand 167 apart, so power 1 is at x 95 and power 6 at 95 + 167 *
        // 5 = 930. Odd powers sit 3 units higher than even ones.
        EXPECT_EQ(button->getPosition(), Vec2(95.0f + 167 * (p - 1), p % 2 ? 43.5f : 40.5f));
        // The order falls from 9 for power 1 to 4 for power 6.
        EXPECT_EQ(button->getLocalZOrder(), 10 - p);
        EXPECT_EQ(h->getPowerIcon(p)->getFileName(), "Power_" + std::to_string(p) + ".png");
        EXPECT_EQ(h->getPowerIcon(p)->getParent(), button);
        EXPECT_EQ(h->getPowerLabel(p)->getString(), texts[p - 1]);
        EXPECT_EQ(h->getPowerLabel(p)->getFontSize(), 20.0f);
        EXPECT_EQ(h->getPowerLabel(p)->getParent(), h->getPowerIcon(p));
        EXPECT_EQ(h->getCountBadge(p)->getParent(), button);
        EXPECT_EQ(h->getCountLabel(p)->getParent(), h->getCountBadge(p));
    }
    // Valid powers are 1 to 6; a number just outside either end gives null rather than a
    // neighbouring button.
    EXPECT_EQ(h->getPowerButton(7), nullptr);
    EXPECT_EQ(h->getPowerButton(0), nullptr);
}

TEST_F(HUDLayerTest, LabelSizesPerLanguage) {
    struct Case {
        int language;
        // For language 15, for example, sizes[4] is 13, so only the fourth power's label is
        // smaller than the usual 20.
        float sizes[7];  // index = power; 0 is the level label
    };
    for (const Case& c :
         {Case{19, {30, 15, 10, 20, 10, 20, 20}}, Case{15, {35, 20, 20, 20, 13, 20, 20}},
          Case{29, {35, 13, 20, 20, 20, 20, 20}}, Case{41, {30, 20, 20, 20, 20, 20, 20}},
          Case{13, {35, 20, 20, 20, 20, 20, 20}}}) {
        SCOPED_TRACE(c.language);
        // Both keys must be in the store before startLevel, because starting the level is what
        // carries the language over into LanguageID. The assertion after it proves that the row is
        // really testing its own language.
        store().setBool("IsLocalAppLanguage", true);
        store().setInt("MyMultiLanguageID", c.language);
        startLevel(2);
        ASSERT_EQ(LanguageID, c.language);
        EXPECT_EQ(hud()->getLevelLabel()->getFontSize(), c.sizes[0]);
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(hud()->getPowerLabel(p)->getFontSize(), c.sizes[p]) << p;
        // Each row starts a level of its own, so the director is renewed before the next language
        // is stored and loaded.
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(HUDLayerTest, TimeBarSegmentsDropIntoPlace) {
    startLevel(3);
    // Index 0 is a filler that makes the index equal to the segment number, which runs from 1 to
    // 37.
    const float finalY[38] = {0,   650, 635, 620, 605, 590, 576, 562, 546, 531, 516, 501, 485,
                              470, 455, 440, 425, 410, 395, 381, 366, 351, 336, 321, 306, 292,
                              277, 262, 247, 232, 217, 203, 188, 173, 158, 143, 128, 113};
    // Before any time passes the grey segments already rest at finalY - 15, while the coloured
    // ones wait 815 units above them. Segment 1 starts at 1450 and has to land on 635. The colours
    // split into 12 green, 12 yellow and 13 red.
    for (int i = 1; i <= 37; ++i) {
        const std::string file = i <= 12   ? "Progress_Green.png"
                                 : i <= 24 ? "Progress_Yellow.png"
                                           : "Progress_Red.png";
        EXPECT_EQ(hud()->getColouredSegment(i)->getFileName(), file) << i;
        EXPECT_EQ(hud()->getGreySegment(i)->getFileName(), "Progress_Bg.png");
        EXPECT_FLOAT_EQ(hud()->getColouredSegment(i)->getPositionY(), finalY[i] + 800) << i;
        EXPECT_FLOAT_EQ(hud()->getGreySegment(i)->getPositionY(), finalY[i] - 15) << i;
        EXPECT_FLOAT_EQ(hud()->getColouredSegment(i)->getPositionX(), 511.5f);
    }
    // Half a second is enough for the last coloured segment to land exactly over its grey partner.
    // The tolerance allows for rounding in the movement.
    advance(0.5);
    for (int i = 1; i <= 37; ++i) {
        EXPECT_NEAR(hud()->getColouredSegment(i)->getPositionY(), finalY[i] - 15, 1e-3) << i;
        EXPECT_TRUE(hud()->getColouredSegment(i)->isVisible());
    }
    EXPECT_EQ(hud()->getColouredSegment(0), nullptr);
    EXPECT_EQ(hud()->getColouredSegment(38), nullptr);
}

TEST_F(HUDLayerTest, ClockTicksEveryTenthAndTheBarLosesASegmentEvery27Ticks) {
    startLevel(3);
    advance(0.1);
    EXPECT_EQ(hud()->getClock(), 999);
    EXPECT_EQ(hud()->getTimerLabel()->getString(), "999");
    advance(2.7);  // clock 972: nothing gone yet
    EXPECT_EQ(hud()->getClock(), 972);
    EXPECT_TRUE(hud()->getColouredSegment(1)->isVisible());
    advance(0.1);
    // The number of hidden segments fits 36 - clock / 27 in whole numbers: 972 / 27 is 36, so none
    // is hidden, while 971 / 27 is 35, so one is. That makes 971 the first value at which the bar
    // changes.
    EXPECT_EQ(hud()->getClock(), 971);
    EXPECT_FALSE(hud()->getColouredSegment(1)->isVisible()) << "first segment gone at 971";
    EXPECT_TRUE(hud()->getColouredSegment(2)->isVisible());
}

TEST_F(HUDLayerTest, SegmentsHiddenBeforeAFindStayHiddenAt999And1000) {
    PlayArea* play = startPlaying(3);
    hud()->setClock(500);
    advance(0.1);  // 499: 36 - 18 = 18 segments gone
    // Segments go from number 1 upwards, so 18 hidden ones means that 1 to 18 are dark and 19 to
    // 37 still show.
    for (int j = 1; j <= 37; ++j) EXPECT_EQ(hud()->getColouredSegment(j)->isVisible(), j > 18) << j;
    for (int i = 0; i < 4; ++i) play->tapActionOnIndicator(i);  // +600: capped at 1000
    EXPECT_EQ(hud()->getClock(), 1000);
    advance(0.1);  // 999: the bar is left as it is
    EXPECT_EQ(hud()->getClock(), 999);
    // Segment 18 was the last one hidden at 499. It is still dark although the clock is nearly
    // full, because neither 1000 nor 999 redraws the bar.
    EXPECT_FALSE(hud()->getColouredSegment(18)->isVisible());
    advance(0.1);  // 998: all back
    // 998 / 27 is 36, so no segment is due to be hidden, and this first redraw since the finds
    // brings back even segment 1.
    EXPECT_TRUE(hud()->getColouredSegment(1)->isVisible());
}

TEST_F(HUDLayerTest, ClockRunsOutAfter100SecondsAndTheFailedStepFollows) {
    PlayArea* play = startLevel(3);
    // 999 ticks of a tenth of a second take the clock from 1000 to 1.
    advance(99.9);
    EXPECT_EQ(hud()->getClock(), 1);
    advance(0.1);
    EXPECT_EQ(hud()->getClock(), 0);
    EXPECT_TRUE(play->isTapSwitchOn()) << "the tick after 0 starts the failed step";
    advance(0.1);
    EXPECT_FALSE(play->isTapSwitchOn());
    EXPECT_EQ(hud()->getTimerLabel()->getString(), "0");
    // At 0 the steps of 27 account for 36 segments; the loop runs to 37 so that the last one is
    // covered as well.
    for (int j = 1; j <= 37; ++j) EXPECT_FALSE(hud()->getColouredSegment(j)->isVisible());
    // This spot would count as a find in normal play, so a found count of 0 shows that the tap was
    // ignored, not that it missed.
    tap(kDifference[0]);
    EXPECT_EQ(play->getFoundCount(), 0) << "no taps while the failed step waits";
    // The failed step waits 2.0 seconds from the tick that saw 0. Checking at 1.9 and again at 2.0
    // pins the delay from both sides.
    advance(1.9);
    EXPECT_FALSE(play->isPaused());
    advance(0.1);
    EXPECT_TRUE(play->isPaused());
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_FALSE(play->isTapSwitchOn());
    EXPECT_TRUE(play->isKeySwitchOn()) << "the back key still works";
}

TEST_F(HUDLayerTest, FindsAndWrongTapsStayWithinBounds) {
    startLevel(3);
    struct Case {
        int clock;
        bool right;
        int expected;
    };
    // A find adds 150 and a wrong tap takes 100, held between 0 and 1000: 800 becomes 950, 900
    // would be 1050 and stops at 1000, and 50 would be -50 and stops at 0.
    for (const Case& c : {Case{900, true, 1000}, Case{800, true, 950}, Case{1000, true, 1000},
                          Case{50, false, 0}, Case{500, false, 400}, Case{0, false, 0}}) {
        hud()->setClock(c.clock);
        // The HUD is called directly, without a tap on the picture, so only the clock arithmetic
        // is under test.
        c.right ? hud()->RightTap() : hud()->WrongTap();
        EXPECT_EQ(hud()->getClock(), c.expected) << c.clock;
    }
}

TEST_F(HUDLayerTest, AWrongTapToZeroStartsTheFailedStepAtTheNextTick) {
    PlayArea* play = startPlaying(3);
    hud()->setClock(50);
    // Here the tap goes through the play scene. The penalty of 100 exceeds the 50 left, so the
    // clock lands on 0 without a tick having brought it there, and the next tick must still notice
    // it.
    tap(kNowhere);
    EXPECT_EQ(hud()->getClock(), 0);
    advance(0.1);
    EXPECT_FALSE(play->isTapSwitchOn());
    advance(2.0);
    EXPECT_TRUE(play->isPaused());
}

TEST_F(HUDLayerTest, ABusyClockDoesNotTickAndWrongTapsAreFree) {
    startLevel(3);
    // The particle's visibility is itself the busy flag: while it shows, neither the ten ticks of
    // the next second nor the penalty of 100 may change the clock.
    hud()->getBusyParticle()->setVisible(true);
    hud()->setClock(600);
    advance(1.0);
    hud()->WrongTap();
    EXPECT_EQ(hud()->getClock(), 600);
}

TEST_F(HUDLayerTest, TopUpKeepsEveryPowerAvailableAndTheBadgesUnseen) {
    startLevel(3);
    // One frame has to pass first, since the count labels are filled in by the HUD's per-frame
    // refresh.
    runFrames(1);
    for (int p = 1; p <= 6; ++p) {
        SCOPED_TRACE(p);
        const int count = gameConfig::getPowerValue(p);
        // The frame shows the count, then tops it up.
        EXPECT_EQ(hud()->getCountLabel(p)->getString(),
                  std::to_string(count - HUDLayer::kPowerTopUp));
        EXPECT_EQ(hud()->getPowerButton(p)->getOpacity(), 255);
        // The badge is scaled to nothing, which hides the count although its label keeps being
        // updated.
        EXPECT_EQ(hud()->getCountBadge(p)->getScaleX(), 0.0f);
        // Each frame adds one top-up to every power, so the count is read afresh at the start of
        // each pass.
        runFrames(1);
        EXPECT_EQ(gameConfig::getPowerValue(p), count + HUDLayer::kPowerTopUp);
    }
    // Near the top the addition is refused instead of overflowing.
    gameConfig::AddPower(3, INT_MAX - HUDLayer::kPowerTopUp / 2 - gameConfig::getPowerValue(3));
    // The count lies half a top-up below INT_MAX, so a full one would overflow. Three frames leave
    // the value as it was, which shows that the addition is dropped whole and not cut to fit.
    runFrames(3);
    EXPECT_EQ(gameConfig::getPowerValue(3), INT_MAX - HUDLayer::kPowerTopUp / 2);
    // Using a power still costs exactly one. No frame runs before the check, so no top-up can blur
    // the result.
    hud()->PoewrAction(HUDLayer::Magnet);
    EXPECT_EQ(gameConfig::getPowerValue(3), INT_MAX - HUDLayer::kPowerTopUp / 2 - 1);
}

TEST_F(HUDLayerTest, AnEmptyPowerShowsDimmed) {
    startLevel(3);
    // Counts at INT_MAX refuse the top-up; then take one power down to 0.
    const int count = gameConfig::getPowerValue(2);
    // A negative amount takes away, and taking the whole count leaves exactly 0.
    gameConfig::AddPower(2, -count);
    ASSERT_EQ(gameConfig::getPowerValue(2), 0);
    // Calling update directly gives exactly one refresh, so the dimmed state can be seen before
    // the next one replaces it.
    hud()->update(0.0f);  // the refresh reads 0 first, then tops it up again
    EXPECT_EQ(hud()->getPowerButton(2)->getOpacity(), 150);
    EXPECT_EQ(hud()->getCountLabel(2)->getString(), "0");
    // This refresh reads the count that the previous one topped up, so the button is fully opaque
    // again.
    runFrames(1);
    EXPECT_EQ(hud()->getPowerButton(2)->getOpacity(), 255);
}

TEST_F(HUDLayerTest, PauseSupportStopsAndRestartsTheClock) {
    PlayArea* play = startPlaying(3);
    // Read after startPlaying, which may already have used up some of the clock, so the checks
    // below are relative to this value.
    const int clock = hud()->getClock();
    play->PauseAllActionsAndScheduler();
    EXPECT_TRUE(hud()->getBusyParticle()->isPaused());
    // Three running seconds would have cost 30 ticks.
    advance(3.0);
    EXPECT_EQ(hud()->getClock(), clock);
    play->ResumeAllActionsAndScheduler();
    EXPECT_FALSE(hud()->getBusyParticle()->isPaused());
    advance(1.0);
    // Only the ten ticks of the second after resuming are taken; the time spent paused is not made
    // up for.
    EXPECT_EQ(hud()->getClock(), clock - 10);
}

TEST_F(HUDLayerTest, DumpFieldsIncludeTheClock) {
    startLevel(3);
    engine::Node::DumpFields state;
    hud()->describeState(state);
    // The size is asserted because the lines below index the fields, and their order is part of
    // what is checked.
    ASSERT_EQ(state.size(), 3u);
    EXPECT_EQ(state[0], (std::pair<std::string, engine::Value>{"tapSwitch", true}));
    EXPECT_EQ(state[1], (std::pair<std::string, engine::Value>{"keySwitch", false}));
    EXPECT_EQ(state[2], (std::pair<std::string, engine::Value>{"clock", 1000}));
    EXPECT_STREQ(hud()->gameClassName(), "HUDLayer");
    EXPECT_EQ(hud()->getTouchListener(), nullptr) << "the HUD takes no touches of its own";
}

}  // namespace
