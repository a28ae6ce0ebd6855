/*
 * Checks what happens once the clock stands at 0: taps are locked, the popup follows about two
 * seconds later, and its buttons lead to a new play scene or to the level selection. With the
 * ShowMissedDifferences switch on, the differences not found are ringed one by one first, which
 * can delay the popup. Most tests set the HUD's clock to 0 and run frames until the next tick
 * notices it. Others build the popup on its own, to check its layout and its handlers without a
 * play layer.
 */
#include "Classes/LevelFailed.h"

#include "Classes/Level_Selection.h"
#include "PopupTestSupport.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace {

using engine::MenuItemImage;

class LevelFailedTest : public gametest::PopupTest {
  protected:
    // Each accepted button press plays this effect once, so the count tells how many presses got
    // through.
    static int clicks() { return effectCalls("playEffect", "Other button.mp3"); }
};

TEST_F(LevelFailedTest, ClockAtZeroOpensThePopupTwoSecondsLater) {
    isIphone5 = true;
    PlayArea* play = startLevel(2);
    ASSERT_NE(play, nullptr);
    play->getHUD()->setClock(0);
    runSeconds(0.2);  // the next tick sees 0
    EXPECT_FALSE(play->isTapSwitchOn());
    // This makes 1.9 seconds since the clock was set to 0, too early for the popup; the next 0.2
    // bring it to 2.1, which also covers the tick that had to notice the 0.
    runSeconds(1.7);
    EXPECT_EQ(childOfType<LevelFailed>(play), nullptr);
    runSeconds(0.2);
    auto* popup = dynamic_cast<LevelFailed*>(play->getChildByTag(2373));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000000);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.82f);
    EXPECT_FLOAT_EQ(popup->getPositionX(), 100.0f);
    EXPECT_TRUE(play->isPaused());
    EXPECT_FALSE(play->isTapSwitchOn());
    // The play layer is paused but its popup child is not, or the popup's own animation and
    // buttons would stand still.
    EXPECT_FALSE(popup->isPaused());
    const auto& events = engine::AudioEngine::getInstance().events();
    auto jingle = std::find_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
        return e.op == "playEffect" && e.file == "LEVEL FAILED .mp3";
    });
    ASSERT_NE(jingle, events.end());
    // The running effects are stopped directly before the jingle; stopping them after it would
    // silence the jingle too.
    EXPECT_EQ(std::prev(jingle)->op, "stopAllEffects");
}

TEST_F(LevelFailedTest, MissedDifferencesShowOneAfterAnotherBeforeThePopup) {
    usePackSwitches({"ShowMissedDifferences"});
    struct Case {
        int found;
        double latestPopup;  // seconds after the clock reached 0
    };
    for (const Case c : {Case{0, 3.5}, Case{4, 2.1}}) {
        SCOPED_TRACE(c.found);
        // Clears the recorded sounds, since the ring effects are counted separately for each case.
        engine::AudioEngine::getInstance().reset();
        PlayArea* play = startLevel(3);
        ASSERT_NE(play, nullptr);
        const int n = play->getDifferenceCount();
        // Finds fill the slots from 0 upwards, so the missed ones start at slot c.found.
        for (int k = 0; k < c.found; ++k) play->tapActionOnIndicator(k);
        play->getHUD()->setClock(0);
        runFrames(6);  // the tick that sees 0
        // Frames (after that tick) at which each pair of rings appeared, and the popup.
        std::vector<int> shown;
        int popupAt = -1;
        // The limit of 300 frames, 5 seconds, ends the loop when no popup comes, and popupAt then
        // stays -1.
        for (int frame = 1; frame <= 300 && popupAt < 0; ++frame) {
            const std::size_t before = play->getMissedRings().size();
            runFrames(1);
            // Both rings of a difference appear in the same frame and add a single entry, so shown
            // holds one frame number per difference.
            if (play->getMissedRings().size() > before) shown.push_back(frame);
            if (childOfType<LevelFailed>(play)) popupAt = frame;
        }
        const int missed = n - c.found;
        ASSERT_EQ(shown.size(), std::size_t(missed)) << "one difference at a time";
        ASSERT_EQ(play->getMissedRings().size(), std::size_t(2 * missed));
        for (int i = 0; i < missed; ++i) {
            // Both views, on the difference itself, in slot order, found ones left out.
            const int slot = c.found + i;
            // Rings are stored in pairs, one per view. With 4 found, the first pair belongs to
            // slot 4, and its second ring matches marker 4 + n, because the other view's markers
            // follow n places later.
            EXPECT_EQ(play->getMissedRings()[2 * i]->getPosition(),
                      play->getMarker(slot)->getPosition());
            EXPECT_EQ(play->getMissedRings()[2 * i + 1]->getPosition(),
                      play->getMarker(slot + n)->getPosition());
            if (i > 0) {
                EXPECT_NEAR(shown[i] - shown[i - 1], 24, 1) << "0.4 s apart";
            }
        }
        EXPECT_EQ(effectsPlayed("sparkleshort.mp3"), missed);
        ASSERT_GT(popupAt, 0);
        // At 60 frames a second, 120 frames are the 2.0 seconds; the limits of 3.5 and 2.1 seconds
        // stand for frames 210 and 126.
        EXPECT_GE(popupAt, 120) << "never sooner than the original 2.0 s";
        EXPECT_LE(popupAt / 60.0, c.latestPopup);
        // 54 frames are 0.9 seconds.
        EXPECT_GE(popupAt - shown.back(), 54) << "the last one is seen for a moment";
        // Behind the popup the rings stay, under it, and no found marker changed.
        for (engine::Sprite* ring : play->getMissedRings()) {
            EXPECT_TRUE(ring->isVisible());
            EXPECT_FLOAT_EQ(ring->getScaleX(), 1.0f) << "the pop ends at the marker's scale";
            EXPECT_LT(ring->getLocalZOrder(), LevelPopup::kEndZOrder);
        }
        EXPECT_EQ(play->getFoundCount(), c.found);
    }
}

TEST_F(LevelFailedTest, BackKeyWhileTheMissedDifferencesShowLeavesAtOnce) {
    usePackSwitches({"ShowMissedDifferences"});
    PlayArea* play = startLevel(3);
    ASSERT_NE(play, nullptr);
    play->getHUD()->setClock(0);
    // One second in, the rings have begun to appear but the popup is not due yet.
    runSeconds(1.0);
    ASSERT_FALSE(play->getMissedRings().empty());
    backKey();
    runSeconds(0.3);
    EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
    // Longer than the latest popup time of 3.5 seconds, so a failed step that outlived the play
    // scene would be heard here.
    runSeconds(4.0);
    EXPECT_EQ(effectsPlayed("LEVEL FAILED .mp3"), 0);
}

TEST_F(LevelFailedTest, BoardTitleAndButtons) {
    // The failed title has one size in every language.
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 27);
    // The reference keeps the popup alive until it is added to the scene created below.
    engine::RefPtr<LevelFailed> popup(LevelFailed::create());
    ASSERT_TRUE(popup);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    running()->addChild(popup.get());
    runSeconds(0.35);
    struct Row {
        MenuItemImage* item;
        const char* file;
        float x, y;
    };
    for (const Row& r : {Row{popup->getDimmerItem(), "Complete_PopupBg.png", 512, 384},
                         Row{popup->getBoardItem(), "LevelComplete_Popup.png", 512, 420},
                         Row{popup->getReplayItem(), "LevelComplete_Reply.png", 412, 350},
                         Row{popup->getLevelMenuItem(), "LevelComplete_Menu.png", 612, 350}}) {
        ASSERT_NE(r.item, nullptr) << r.file;
        EXPECT_EQ(r.item->getNormalFile(), r.file);
        // As with other menu items here, the position is read from the parent.
        EXPECT_FLOAT_EQ(r.item->getParent()->getPositionX(), r.x) << r.file;
        EXPECT_FLOAT_EQ(r.item->getParent()->getPositionY(), r.y) << r.file;
    }
    EXPECT_EQ(popup->getFrontTitle()->getString(), "Level Failed");
    EXPECT_FLOAT_EQ(popup->getFrontTitle()->getFontSize(), 60);
    EXPECT_FLOAT_EQ(popup->getBackTitle()->getFontSize(), 60);
    EXPECT_EQ(popup->getBackTitle()->getParent(), popup->getBoardItem());
}

TEST_F(LevelFailedTest, ReplayAndLevelMenuLeaveOnce) {
    for (bool replay : {true, false}) {
        SCOPED_TRACE(replay ? "replay" : "level menu");
        // The previous pass left its level and switches in the globals, so they are put back
        // before the next level starts.
        resetGlobalVariables();
        PlayArea* play = startLevel(9);
        ASSERT_NE(play, nullptr);
        LevelFailed* popup = loseLevel(play);
        ASSERT_NE(popup, nullptr);
        runSeconds(0.4);
        int before = clicks();
        MenuItemImage* item = replay ? popup->getReplayItem() : popup->getLevelMenuItem();
        // The tap replaces the scene that owns the popup, yet its buttons are read and pressed
        // again afterwards.
        engine::RefPtr<LevelFailed> keep(popup);
        engine::RefPtr<PlayArea> keepPlay(play);  // the replaced scene would free it
        tapNode(item);
        EXPECT_FALSE(popup->getReplayItem()->isEnabled());
        EXPECT_FALSE(popup->getLevelMenuItem()->isEnabled());
        // The back key is switched off as well, so it cannot start a second way out of the level.
        EXPECT_FALSE(play->isKeySwitchOn());
        EXPECT_EQ(clicks(), before + 1);
        item->activate();  // the second press finds the button disabled
        EXPECT_EQ(clicks(), before + 1);
        if (replay) {
            ASSERT_NE(PlayArea::running(), nullptr);
            EXPECT_NE(PlayArea::running(), play);
            EXPECT_EQ(whichLevel, 9);
        } else {
            EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
        }
    }
}

TEST_F(LevelFailedTest, ButtonsWorkWithoutAPlayLayerInTheRunningScene) {
    // No child with the play layer's tag, then one that is not a play layer.
    whichLevel = 1;
    for (bool impostor : {false, true}) {
        SCOPED_TRACE(impostor ? "impostor" : "no play layer");
        engine::Scene* scene = engine::Scene::create();
        // An ordinary layer under the play layer's tag: code that trusted the tag without checking
        // the type would treat it as a PlayArea.
        if (impostor) scene->addChild(engine::Layer::create(), 0, PlayArea::kTag);
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        LevelFailed* popup = LevelFailed::create();
        scene->addChild(popup);
        int before = clicks();
        // The handler is called directly with a null sender, so it must not depend on the item
        // that was pressed.
        popup->Reply_Method(nullptr);
        EXPECT_FALSE(popup->getReplayItem()->isEnabled());
        EXPECT_FALSE(popup->getLevelMenuItem()->isEnabled());
        EXPECT_EQ(clicks(), before + 1);
        // No frame has run since the call, so the new scene is still waiting and the popup is
        // still valid for the next call.
        engine::Scene* next = engine::Director::getInstance()->getNextScene();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(dynamic_cast<PlayArea*>(next->getChildByTag(PlayArea::kTag)), nullptr);
        popup->Level_Method(nullptr);  // also fine on its own
        // The second handler clicks even though the buttons are disabled: the guard against double
        // presses lies in the buttons, not in the handlers.
        EXPECT_EQ(clicks(), before + 2);
        // Lets the waiting scene change go through before the next pass sets up its own scene.
        runFrames(1);
    }
}

}  // namespace
