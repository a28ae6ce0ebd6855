// The play layer's side of pausing and of the level's end: the freeze and its
// undoing, what waits while the scene is frozen, and the back key.
#include "Classes/Level_Selection.h"
#include "Classes/RoundFadeTransition.h"
#include "PopupTestSupport.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

// Starts level 6 before each test and drives it with taps, the back key and simulated time. The
// timed pause tests start something, freeze the scene for several seconds, resume, and go on
// counting from where it stopped. The end tests finish the level by finding the differences or by
// setting the clock to 0, then act during the roughly two seconds before the end popup, or once it
// is up. The helpers share play_, which has to be taken again from startLevel after its scene has
// been left.
class PlayAreaLevelEndTest : public gametest::PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        play_ = startLevel(6);
        ASSERT_NE(play_, nullptr);
    }
    // A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
    // runs on.
    void pauseByButton() {
        tapNode(play_->getHUD()->getPauseButton());
        ASSERT_NE(pausePopup(play_), nullptr);
    }
    void resumeByButton() {
        LevelPause* popup = pausePopup(play_);
        ASSERT_NE(popup, nullptr);
        // This 0.4 s passes while the play layer is still frozen, so it does not count towards the
        // times the tests add up.
        runSeconds(0.4);
        tapNode(popup->getResumeItem());
        ASSERT_EQ(pausePopup(play_), nullptr);
    }
    PlayArea* play_ = nullptr;
};

TEST_F(PlayAreaLevelEndTest, PauseHoldsTheMarkerPopAndResumeContinuesIt) {
    play_->tapActionOnIndicator(0);
    runSeconds(0.6);
    engine::Sprite* marker = play_->getMarker(0);
    // Markers are stored in two halves: index k in one view, and its twin in the other view at k
    // plus the difference count.
    engine::Sprite* twin = play_->getMarker(play_->getDifferenceCount());
    const float held = marker->getScaleX();
    EXPECT_GT(std::abs(held - 1.0f), 0.05f);  // mid-pop
    pauseByButton();
    const float frozen = marker->getScaleX();
    runSeconds(5.0);
    EXPECT_FLOAT_EQ(marker->getScaleX(), frozen);
    EXPECT_FLOAT_EQ(twin->getScaleX(), frozen);
    // A frozen action still counts as running. A count of 0 here would mean that the pause had
    // dropped the pop instead of holding it.
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
    resumeByButton();
    runSeconds(0.1);
    EXPECT_NE(marker->getScaleX(), frozen);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 1u);
    // The pop has now had about 0.6 + 0.1 + 7.8 = 8.5 s of unfrozen time, enough to finish at
    // normal size.
    runSeconds(7.8);
    EXPECT_EQ(marker->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(marker->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(twin->getScaleY(), 1.0f);
}

TEST_F(PlayAreaLevelEndTest, PauseHoldsTheEndOfZapTime) {
    HUDLayer* hud = play_->getHUD();
    play_->applyPower(HUDLayer::ZapTime);
    ASSERT_TRUE(hud->isTimedPowerRunning());
    runSeconds(1.0);
    pauseByButton();
    // Zap time lasts about 5 s. If these 10 s counted, the power would be over before the resume.
    runSeconds(10.0);
    EXPECT_TRUE(hud->isTimedPowerRunning());  // the end step waits with the scene
    resumeByButton();
    const int clock = hud->getClock();
    // About 1 + 3 = 4 s of the power are used here. The next 1.5 s bring it to 5.5 s, past its
    // end.
    runSeconds(3.0);
    // The tick is scheduled again but stays without effect while the power runs.
    EXPECT_TRUE(hud->isTimedPowerRunning());
    EXPECT_EQ(hud->getClock(), clock);
    runSeconds(1.5);
    EXPECT_FALSE(hud->isTimedPowerRunning());
    runSeconds(1.0);
    EXPECT_LT(hud->getClock(), clock);
}

TEST_F(PlayAreaLevelEndTest, PauseHoldsTheMagicWandFindsAndItsEnd) {
    HUDLayer* hud = play_->getHUD();
    play_->applyPower(HUDLayer::MagicWand);
    ASSERT_EQ(GlobalPoWerCall, 1);
    runSeconds(0.5);
    pauseByButton();  // the pause button works while the wand runs
    runSeconds(6.0);
    EXPECT_EQ(play_->getFoundCount(), 0);
    EXPECT_EQ(GlobalPoWerCall, 1);
    EXPECT_TRUE(hud->isTimedPowerRunning());
    resumeByButton();
    // The wand finds one difference a second and stops after 4 s. Unfrozen time is now about 0.5 +
    // 0.7 = 1.2 s, giving one find; 3.2 s gives three, and 4.2 s is past the end.
    runSeconds(0.7);
    EXPECT_EQ(play_->getFoundCount(), 1);
    runSeconds(2.0);
    EXPECT_EQ(play_->getFoundCount(), 3);
    EXPECT_EQ(GlobalPoWerCall, 1);
    runSeconds(1.0);
    EXPECT_EQ(GlobalPoWerCall, 0);
    EXPECT_FALSE(hud->isTimedPowerRunning());
}

TEST_F(PlayAreaLevelEndTest, FreezeAndResumeTouchChildrenButNotGrandchildren) {
    play_->tapActionOnIndicator(1);  // sparkles are children too
    pauseByButton();
    LevelPause* popup = pausePopup(play_);
    EXPECT_TRUE(play_->isPaused());
    for (engine::Node* child : play_->getChildren()) EXPECT_TRUE(child->isPaused());
    // The popup's menus must stay unpaused, or the resume button could not answer and the scene
    // would stay frozen.
    for (engine::Node* menu : popup->getChildren()) EXPECT_FALSE(menu->isPaused());
    // A tap the popup's buttons do not take reaches neither the play layer nor the HUD.
    const int found = play_->getFoundCount(), clock = play_->getHUD()->getClock();
    engine::Vec2 hidden = play_->getMarker(3)->getPosition();
    tap(hidden.x, hidden.y);
    // If this tap got through, the rest of the level would be found at once and both the find
    // count and the clock would change.
    tapNode(play_->getHUD()->getPowerButton(HUDLayer::SkipLevel));
    EXPECT_EQ(play_->getFoundCount(), found);
    EXPECT_EQ(play_->getHUD()->getClock(), clock);
    resumeByButton();
    for (engine::Node* child : play_->getChildren()) EXPECT_FALSE(child->isPaused());
    // The same spot now counts as a find, which shows that the earlier tap failed because of the
    // freeze and not because it missed.
    tap(hidden.x, hidden.y);
    EXPECT_EQ(play_->getFoundCount(), found + 1);
}

TEST_F(PlayAreaLevelEndTest, BackKeyBeforeThePopupsLeavesForLevelSelection) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (won) {
            play_->SkipLevel();
        } else {
            play_->getHUD()->setClock(0);
        }
        runSeconds(0.5);
        // The call count is cumulative, so it is read before the key press and compared with a
        // later reading.
        const int stops = effectCalls("stopAllEffects");
        backKey();
        EXPECT_FALSE(play_->isKeySwitchOn());
        // While the fade lasts, the running scene is the transition itself. Level selection takes
        // its place only afterwards.
        auto* fade = dynamic_cast<RoundFadeTransition*>(running());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.2f);
        EXPECT_GT(effectCalls("stopAllEffects"), stops);
        runSeconds(2.0);
        EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
        play_ = startLevel(6);
        ASSERT_NE(play_, nullptr);
    }
}

TEST_F(PlayAreaLevelEndTest, BackKeyAtTheEndOfTheWaitLeavesNoPopupBehind) {
    // The fade out takes 0.2 s; the end step falls due inside it.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        engine::RefPtr<PlayArea> leaving(play_);  // read after its scene is replaced
        if (won) {
            play_->SkipLevel();
        } else {
            play_->getHUD()->setClock(0);  // the next tick sees 0, the step follows 2.0 s later
        }
        // A win's end step is due at 2.0 s, so the fade covers 1.9 to 2.1 s. A loss is first
        // noticed by a tick, which puts its step slightly after 2.0 s.
        runSeconds(won ? 1.9 : 2.0);
        // Taken before the key press, so a sound from the key itself would fail the loop below as
        // well.
        const size_t heard = engine::AudioEngine::getInstance().events().size();
        backKey();
        runSeconds(0.5);
        const auto& events = engine::AudioEngine::getInstance().events();
        for (size_t i = heard; i < events.size(); ++i) EXPECT_NE(events[i].op, "playEffect");
        EXPECT_EQ(childOfType<LevelCompleted>(leaving.get()), nullptr);
        // A lost level gains a child with this tag when its wait ends. Both kinds of popup are
        // ruled out in both passes.
        EXPECT_EQ(leaving->getChildByTag(2373), nullptr);
        EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
        play_ = startLevel(6);
        ASSERT_NE(play_, nullptr);
    }
}

TEST_F(PlayAreaLevelEndTest, BackKeyOverAnEndPopupLeavesToo) {
    ASSERT_NE(winLevel(play_), nullptr);
    backKey();
    EXPECT_NE(dynamic_cast<RoundFadeTransition*>(running()), nullptr);
}

TEST_F(PlayAreaLevelEndTest, TapsWhileTheClockRunsOutDoNothing) {
    HUDLayer* hud = play_->getHUD();
    hud->setClock(0);
    runSeconds(0.2);
    engine::Vec2 hidden = play_->getMarker(0)->getPosition();
    tap(hidden.x, hidden.y);
    tapNode(hud->getPauseButton());
    // This power would lift the clock from 0 to 250, so a clock still at 0 proves that the tap was
    // ignored.
    tapNode(hud->getPowerButton(HUDLayer::MoreTimer));
    EXPECT_EQ(play_->getFoundCount(), 0);
    EXPECT_EQ(hud->getClock(), 0);
    EXPECT_EQ(pausePopup(play_), nullptr);
    runSeconds(2.0);
    EXPECT_NE(play_->getChildByTag(2373), nullptr);
}

TEST_F(PlayAreaLevelEndTest, TapsWhileTheWonLevelWaitsDoNothing) {
    play_->tapActionOnIndicator(0);
    for (int k = 1; k < play_->getDifferenceCount(); ++k) play_->tapActionOnIndicator(k);
    // Read after the last find, because finds add to the clock.
    const int clock = play_->getHUD()->getClock();
    runSeconds(0.2);
    tapNode(play_->getHUD()->getPauseButton());
    tap(300, 300);  // would be a wrong tap
    EXPECT_EQ(pausePopup(play_), nullptr);
    EXPECT_EQ(play_->getHUD()->getClock(), clock);
    runSeconds(2.0);
    EXPECT_NE(childOfType<LevelCompleted>(play_), nullptr);
}

}  // namespace
