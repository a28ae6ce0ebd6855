// The six powers: each applied by a touch that ends on its button, through the
// play layer's part and the HUD's PoewrAction, in a real play scene.
#include "Classes/GlobalVariables.h"
#include "engine/core/Director.h"
#include "tests/game/PlayTestSupport.h"

using namespace gametest;
using engine::Vec2;

namespace {

// Powers are reached in two ways here: a tap on the button, which runs the touch path and the
// click sound, or a direct PoewrAction call, which skips both.
class PowersTest : public PlayTest {
  protected:
    // The button's position is passed on unconverted, so this works only while the button's parent
    // and the tap use the same coordinates.
    void usePower(int p) { tap(hud()->getPowerButton(p)->getPosition()); }
    // Slots 0 to count - 1 hold the left view's markers, so a difference is counted once even
    // though it has a marker in both views. Adding the negated flag adds 1 for a hidden marker and
    // 0 for a shown one.
    static int hiddenCount(PlayArea* play) {
        int n = 0;
        for (int k = 0; k < play->getDifferenceCount(); ++k) n += !play->getMarker(k)->isVisible();
        return n;
    }
};

TEST_F(PowersTest, MoreTimerAddsTwentyFiveSecondsUpTo1000) {
    startPlaying(3);
    // The power adds 250 units, which is 25 s at ten units a second: 700 becomes 950, while 900
    // would become 1150 and is held at 1000.
    for (auto [start, expected] : {std::pair{900, 1000}, std::pair{700, 950}}) {
        hud()->setClock(start);
        // Read again on every pass, because the pass before has already spent one use.
        const int count = gameConfig::getPowerValue(1);
        hud()->PoewrAction(HUDLayer::MoreTimer);
        EXPECT_EQ(hud()->getClock(), expected) << start;
        EXPECT_EQ(gameConfig::getPowerValue(1), count - 1) << "one use spent";
    }
    // Through the button: the click, then the clock.
    hud()->setClock(700);
    usePower(HUDLayer::MoreTimer);
    // A tap takes a few frames, in which the clock may tick once, hence the tolerance of 1. The
    // direct calls above run no frames and can be compared exactly.
    EXPECT_NEAR(hud()->getClock(), 950, 1);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);
}

TEST_F(PowersTest, RevealOneFindsTheLowestHiddenDifference) {
    PlayArea* play = startPlaying(3);
    // With difference 0 found, slot 1 is the lowest hidden one. Its partner in the right view is
    // slot 7, six slots further on.
    tap(kDifference[0]);
    usePower(HUDLayer::RevealOne);
    EXPECT_TRUE(play->getMarker(1)->isVisible());
    EXPECT_TRUE(play->getMarker(7)->isVisible());
    EXPECT_FALSE(play->getMarker(2)->isVisible());
    EXPECT_EQ(play->getFoundCount(), 2);
    play->SkipLevel();
    // Counted after SkipLevel, because its own finds and the win play sounds that must not be
    // charged to RevealOne.
    const int effects = static_cast<int>(playedEffects().size());
    play->RevealOne();  // nothing left: nothing happens
    EXPECT_EQ(static_cast<int>(playedEffects().size()), effects);
    EXPECT_EQ(play->getFoundCount(), 6);
}

TEST_F(PowersTest, MagnetMarksUpToTwoHiddenDifferencesWithOneSound) {
    PlayArea* play = startPlaying(3);
    tap(kDifference[0]);
    usePower(HUDLayer::Magnet);
    auto marks = childrenOf<engine::ParticleSystem>(play, "RoundParticleWhenPowerApply.plist");
    // Two differences times two views make four marks, ordered left then right for one difference
    // before the next. The check must stop the test on failure, as the lines below index up to 3.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0]->getPosition(), kDifference[1]);
    EXPECT_EQ(marks[1]->getPosition(), inRightView(kDifference[1]));
    EXPECT_EQ(marks[2]->getPosition(), kDifference[2]);
    EXPECT_EQ(marks[3]->getPosition(), inRightView(kDifference[2]));
    for (auto* m : marks) {
        EXPECT_EQ(m->getLocalZOrder(), 40);
        EXPECT_EQ(m->emitter().def().startColor, (engine::Color4F{1, 1, 0, 1}));
        EXPECT_EQ(m->emitter().def().endColor, (engine::Color4F{1, 1, 0, 1}));
    }
    EXPECT_EQ(effectsPlayed("sparkleshort.mp3"), 1);
    EXPECT_EQ(play->getFoundCount(), 1) << "the magnet finds nothing";
    EXPECT_EQ(hiddenCount(play), 5);
    // Long enough for the particles to run out and leave the tree, so the pointers in marks must
    // not be used after this.
    advance(6.0);
    EXPECT_TRUE(
        childrenOf<engine::ParticleSystem>(play, "RoundParticleWhenPowerApply.plist").empty());
}

TEST_F(PowersTest, MagnetWithOneOrNoHiddenDifference) {
    PlayArea* play = startPlaying(3);
    // Five direct finds leave slot 5 hidden, so the magnet has one difference to mark: one mark in
    // either view, two in total.
    for (int i = 0; i < 5; ++i) play->tapActionOnIndicator(i);
    play->Magnet();
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(play, "RoundParticleWhenPowerApply.plist").size(),
              2u);
    EXPECT_EQ(effectsPlayed("sparkleshort.mp3"), 1);

    writeLevelData({{100, 300}}, 0);
    // The old scene goes with the old director, so play must not be used until startPlaying sets
    // it again. The audio reset below clears the earlier sparkle, which would otherwise spoil the
    // count of 0.
    engine::Engine::current()->freshDirector();
    engine::AudioEngine::getInstance().reset();
    play = startPlaying(2);
    play->tapActionOnIndicator(0);
    play->Magnet();
    EXPECT_TRUE(
        childrenOf<engine::ParticleSystem>(play, "RoundParticleWhenPowerApply.plist").empty());
    EXPECT_EQ(effectsPlayed("sparkleshort.mp3"), 0);
}

TEST_F(PowersTest, MagicWandFindsTwoAndWinsWithTheClockFrozen) {
    PlayArea* play = startPlaying(3);
    // Four finds leave two, so the wand's second find is also the winning one. The clock is set
    // afterwards because finds add time; from 500, two more finds stay below the cap of 1000.
    for (int i = 0; i < 4; ++i) play->tapActionOnIndicator(i);
    hud()->setClock(500);
    usePower(HUDLayer::MagicWand);
    EXPECT_EQ(GlobalPoWerCall, 1);
    EXPECT_TRUE(hud()->isTimedPowerRunning());
    EXPECT_EQ(hud()->getBusyParticle()->getScaleX(), 0.0f) << "running but not seen";
    const int clock = hud()->getClock();

    tap(kNowhere);  // ignored while the wand works
    EXPECT_TRUE(childrenOf(play, "Wrong_Tap.png").empty());
    usePower(HUDLayer::ZapTime);  // power buttons are not tested either
    // Zap Time would have set this scale to 1, so 0 shows that the second power never started.
    EXPECT_EQ(hud()->getBusyParticle()->getScaleX(), 0.0f);

    advance(1.0);
    EXPECT_EQ(play->getFoundCount(), 5);
    EXPECT_EQ(hud()->getClock(), clock + 150) << "frozen, but finds still count";
    advance(1.0);
    EXPECT_EQ(play->getFoundCount(), 6);
    EXPECT_EQ(hud()->getClock(), clock + 300);
    EXPECT_FALSE(play->isTapSwitchOn());
    EXPECT_TRUE(hud()->isPaused());
    advance(2.0);
    EXPECT_TRUE(play->isPaused()) << "the completed step follows 2 s after the last find";
    EXPECT_EQ(hud()->getClock(), clock + 300);
}

TEST_F(PowersTest, MagicWandEndsAfterFourSeconds) {
    PlayArea* play = startPlaying(3);
    usePower(HUDLayer::MagicWand);
    const int clock = hud()->getClock();
    // Stops halfway between the third find at 3 s and the end of the power at 4 s, away from both
    // edges.
    advance(3.5);
    EXPECT_EQ(play->getFoundCount(), 3) << "three finds, at 1, 2 and 3 s";
    EXPECT_EQ(GlobalPoWerCall, 1);
    advance(0.5);
    EXPECT_EQ(GlobalPoWerCall, 0);
    EXPECT_FALSE(hud()->isTimedPowerRunning());
    // This test does not set the clock, so three finds of 150 may run into the cap: from 900 the
    // result is 1000, not 1350.
    EXPECT_EQ(hud()->getClock(), std::min(clock + 450, 1000));
    const int after = hud()->getClock();
    advance(1.0);
    EXPECT_EQ(hud()->getClock(), after - 10) << "the clock ticks again";
    EXPECT_EQ(play->getFoundCount(), 3);
}

TEST_F(PowersTest, ZapTimeFreezesTheClockAndMakesWrongTapsFree) {
    PlayArea* play = startPlaying(3);
    // Leaves room below the cap for the 150 that Reveal One adds later, so the sum can be checked
    // exactly.
    hud()->setClock(600);
    const int zaps = gameConfig::getPowerValue(5);
    hud()->PoewrAction(HUDLayer::ZapTime);
    EXPECT_EQ(gameConfig::getPowerValue(5), zaps - 1);
    engine::ParticleSystem* busy = hud()->getBusyParticle();
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FLOAT_EQ(busy->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(busy->getScaleY(), 3.0f);
    const engine::EffectState* loop =
        engine::AudioEngine::getInstance().findEffect(hud()->getLoopedEffectId());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->file, "object tap sparkle.mp3");
    EXPECT_TRUE(loop->loop);
    const int clock = hud()->getClock();

    // No frame runs between the power's start and this reading, so it marks the start of the five
    // seconds.
    const double started = engine::Director::getInstance()->getTotalTime();
    tap(kNowhere);
    EXPECT_EQ(hud()->getClock(), clock) << "a wrong tap costs nothing";
    EXPECT_EQ(childrenOf(play, "Wrong_Tap.png").size(), 1u) << "but is still shown";
    const unsigned loopId = hud()->getLoopedEffectId();
    usePower(HUDLayer::MagicWand);
    usePower(HUDLayer::ZapTime);
    EXPECT_EQ(GlobalPoWerCall, 0) << "no second timed power";
    EXPECT_EQ(hud()->getLoopedEffectId(), loopId);
    usePower(HUDLayer::RevealOne);  // the others work as usual
    EXPECT_EQ(play->getFoundCount(), 1);
    EXPECT_EQ(hud()->getClock(), clock + 150);

    // The taps above used up frames, so their time is taken off: had they lasted 0.3 s, this would
    // advance 4.6 s. The step of 0.2 s below then crosses the end at 5 s.
    advance(4.9 - (engine::Director::getInstance()->getTotalTime() - started));
    EXPECT_EQ(hud()->getClock(), clock + 150);
    EXPECT_TRUE(busy->isVisible());
    advance(0.2);
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(engine::AudioEngine::getInstance().findEffect(loopId)->state,
              engine::PlayState::Stopped);
    advance(1.0);
    EXPECT_NEAR(hud()->getClock(), clock + 150 - 10, 1);
}

TEST_F(PowersTest, FreezingDuringZapTimeHoldsItsEnd) {
    PlayArea* play = startPlaying(3);
    usePower(HUDLayer::ZapTime);
    const int clock = hud()->getClock();
    advance(2.0);
    play->PauseAllActionsAndScheduler();
    advance(10.0);
    EXPECT_TRUE(hud()->isTimedPowerRunning()) << "the end step is held";
    play->ResumeAllActionsAndScheduler();
    // Running time is 2.0 + 2.9 = 4.9 s, as the 10 frozen seconds do not count. Another 0.2 s
    // passes the end at 5 s.
    advance(2.9);
    EXPECT_TRUE(hud()->isTimedPowerRunning());
    EXPECT_EQ(hud()->getClock(), clock) << "the tick is back but the power still runs";
    advance(0.2);
    EXPECT_FALSE(hud()->isTimedPowerRunning());
    advance(1.0);
    EXPECT_NEAR(hud()->getClock(), clock - 10, 1);
}

TEST_F(PowersTest, SkipLevelFindsTheRestInOrderAndWins) {
    // Three finds remain, worth 450: 500 becomes 950, while 700 would become 1150 and is capped.
    for (auto [start, expected] : {std::pair{500, 950}, std::pair{700, 1000}}) {
        SCOPED_TRACE(start);
        engine::Engine::current()->freshDirector();
        engine::AudioEngine::getInstance().reset();
        PlayArea* play = startPlaying(3);
        for (int i = 0; i < 3; ++i) play->tapActionOnIndicator(i);
        hud()->setClock(start);
        // The three finds made during setup already played this sound, so the check below uses the
        // increase and not the total.
        const int before = effectsPlayed("object tap sparkle.mp3");
        usePower(HUDLayer::SkipLevel);
        EXPECT_EQ(play->getFoundCount(), 6);
        EXPECT_EQ(hud()->getClock(), expected);
        EXPECT_EQ(effectsPlayed("object tap sparkle.mp3") - before, 4) << "three finds and the win";
        EXPECT_EQ(effectsPlayed("Complestion Particle.mp3"), 1);
        EXPECT_FALSE(play->isTapSwitchOn());
    }
}

TEST_F(PowersTest, PowerButtonsAreIgnoredWhileTheWandRunsButPauseWorks) {
    PlayArea* play = startPlaying(3);
    // Setting the flag by hand blocks the power buttons without starting the wand's own timed
    // finds.
    GlobalPoWerCall = 1;
    hud()->setClock(500);
    usePower(HUDLayer::MoreTimer);
    // The tap's frames may tick the clock down, so an upper bound is enough: More Timer would have
    // brought it to about 750.
    EXPECT_LE(hud()->getClock(), 500);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 0);
    tap(hud()->getPauseButton()->getPosition());
    EXPECT_TRUE(play->isPaused());
}

}  // namespace
