/*
 * Wins levels and checks the popup that follows, from its opening over a paused play area to the
 * scene that each button leads to. SkipLevel starts the win, and about two seconds later the popup
 * is added to the play area, which is frozen first so that the popup alone keeps running. Other
 * tests create the popup directly to check its layout, its slide-in and its title sizes.
 * whichLevel links the popup to the next scene: replay keeps it and next raises it by one.
 */
#include "Classes/LevelCompleted.h"

#include "Classes/Level_Selection.h"
#include "PopupTestSupport.h"
#include "engine/scene/Label.h"

namespace {

using engine::MenuItemImage;

class LevelCompletedTest : public gametest::PopupTest {};

TEST_F(LevelCompletedTest, WinningOpensThePopupOverTheFrozenLevel) {
    // Set before the level starts, so that the popup is built with it; the scale of 0.82 and the x
    // of 100 are checked under this setting.
    isIphone5 = true;
    PlayArea* play = startLevel(4);
    ASSERT_NE(play, nullptr);
    play->SkipLevel();
    // The popup is absent at 1.9 seconds and present at 2.1, which brackets the delay without
    // depending on a single frame.
    runSeconds(1.9);
    EXPECT_EQ(childOfType<LevelCompleted>(play), nullptr);
    runSeconds(0.2);
    LevelCompleted* popup = childOfType<LevelCompleted>(play);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 1000000);
    // The popup carries no tag, so it has to be found by its type.
    EXPECT_EQ(popup->getTag(), engine::Node::kInvalidTag);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.82f);
    EXPECT_FLOAT_EQ(popup->getPositionX(), 100.0f);
    EXPECT_TRUE(play->isPaused());
    // Added after the freeze: the popup itself runs.
    EXPECT_FALSE(popup->isPaused());
    EXPECT_TRUE(popup->isTapSwitchOn());

    bool reported = false;
    for (const auto& c : engine::HostBridge::recordedCalls())
        for (const auto& a : c.args) reported |= a == "Vantorra_LevelCompleted";
    EXPECT_TRUE(reported);
    // Every effect is stopped before the jingle starts.
    const auto& events = engine::AudioEngine::getInstance().events();
    auto jingle = std::find_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
        return e.op == "playEffect" && e.file == "LEVEL COMPLETED.mp3";
    });
    ASSERT_NE(jingle, events.end());
    // std::prev on the first element is undefined, so this must hold before the previous event is
    // read.
    ASSERT_NE(jingle, events.begin());
    EXPECT_EQ(std::prev(jingle)->op, "stopAllEffects");
}

TEST_F(LevelCompletedTest, BoardTitleButtonsAndPulse) {
    whichLevel = 7;
    // The popup has no parent until it is added to a scene further down, so the RefPtr holds it in
    // the meantime.
    engine::RefPtr<LevelCompleted> popup(LevelCompleted::create());
    ASSERT_TRUE(popup);
    struct Row {
        MenuItemImage* item;
        const char* file;
        float x, y;  // where the menu ends after the slide-in
    };
    const Row rows[] = {
        {popup->getDimmerItem(), "Complete_PopupBg.png", 512, 384},
        {popup->getBoardItem(), "LevelComplete_Popup.png", 512, 420},
        {popup->getReplayItem(), "LevelComplete_Reply.png", 350, 330},
        {popup->getLevelMenuItem(), "LevelComplete_Menu.png", 675, 330},
        {popup->getNextItem(), "NextBtn_next (2).png", 512.5f, 400},
    };
    // Only the dimmer starts in place; the rest start 800 points higher.
    for (const Row& r : rows) {
        ASSERT_NE(r.item, nullptr) << r.file;
        EXPECT_EQ(r.item->getNormalFile(), r.file);
        float lift = r.item == popup->getDimmerItem() ? 0.0f : 800.0f;
        EXPECT_FLOAT_EQ(r.item->getParent()->getPositionY(), r.y + lift) << r.file;
    }
    // The starting heights were read above before any frame ran. From here the popup sits in a
    // running scene and its slide-in can play.
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    running()->addChild(popup.get());
    // The slide-in is over by now: the board, for example, has come down from 1220 to 420.
    runSeconds(0.35);
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(r.item->getParent()->getPositionX(), r.x) << r.file;
        EXPECT_FLOAT_EQ(r.item->getParent()->getPositionY(), r.y) << r.file;
    }
    EXPECT_EQ(popup->getBackTitle()->getString(), "Level Completed");
    EXPECT_FLOAT_EQ(popup->getBackTitle()->getFontSize(), 60);
    EXPECT_FLOAT_EQ(popup->getFrontTitle()->getFontSize(), 60);
    EXPECT_EQ(popup->getFrontTitle()->getParent(), popup->getBoardItem());
    // The next button pulses between 1.1 and 1 times the mean scale.
    EXPECT_EQ(popup->getNextItem()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(popup->getLevelMenuItem()->getNumberOfRunningActions(), 0u);
    runSeconds(0.25);  // 0.6 s since the start: one pulse, back at the mean scale
    EXPECT_NEAR(popup->getNextItem()->getScaleX(), 1.0f, 1e-4);
}

TEST_F(LevelCompletedTest, Language27ShrinksOnlyTheFrontTitle) {
    store().setBool("IsLocalAppLanguage", true);
    // The language is stored before create because the title sizes are chosen while the popup is
    // being built.
    store().setInt("MyMultiLanguageID", 27);
    engine::RefPtr<LevelCompleted> popup(LevelCompleted::create());
    EXPECT_FLOAT_EQ(popup->getFrontTitle()->getFontSize(), 40);
    EXPECT_FLOAT_EQ(popup->getBackTitle()->getFontSize(), 60);
}

TEST_F(LevelCompletedTest, LastLevelHidesTheNextButton) {
    PlayArea* play = startLevel(20);
    ASSERT_NE(play, nullptr);
    LevelCompleted* popup = winLevel(play);
    ASSERT_NE(popup, nullptr);
    runSeconds(0.4);
    MenuItemImage* next = popup->getNextItem();
    // The button is scaled to nothing but still exists, so getNextItem does not return null on the
    // last level.
    EXPECT_FLOAT_EQ(next->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.0f);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    // With no next level to point at, the pulse moves to the menu button.
    EXPECT_EQ(popup->getLevelMenuItem()->getNumberOfRunningActions(), 1u);
    // A tap where the button would be lands on the board and does nothing.
    tap(512.5f, 400);
    EXPECT_EQ(PlayArea::running(), play);
    // The level number stays at 20, so a tap on the hidden button cannot lead past the last level.
    EXPECT_EQ(whichLevel, 20);
    // Replay still works.
    tapNode(popup->getReplayItem());
    ASSERT_NE(PlayArea::running(), nullptr);
    // Replay builds a new play area instead of rewinding the old one, so pointers to the old level
    // are of no use afterwards.
    EXPECT_NE(PlayArea::running(), play);
    EXPECT_EQ(whichLevel, 20);
}

TEST_F(LevelCompletedTest, EachButtonLeavesOnceAndOnlyOnce) {
    enum Button { Replay, Next, Menu };
    for (Button b : {Replay, Next, Menu}) {
        SCOPED_TRACE(b);
        // The rounds share the globals, and a round that pressed next has left whichLevel at 12.
        resetGlobalVariables();
        PlayArea* play = startLevel(11);
        ASSERT_NE(play, nullptr);
        LevelCompleted* popup = winLevel(play);
        ASSERT_NE(popup, nullptr);
        runSeconds(0.4);
        const int clicks = effectCalls("playEffect", "Other button.mp3");
        MenuItemImage* item = b == Replay ? popup->getReplayItem()
                              : b == Next ? popup->getNextItem()
                                          : popup->getLevelMenuItem();
        // These references keep the button and the popup valid for the second press and the
        // checks, even if leaving the level lets go of them.
        engine::RefPtr<MenuItemImage> keep(item);
        engine::RefPtr<LevelCompleted> keepPopup(popup);
        item->activate();
        // The new scene is only waiting at this point; it takes over on the next frame, which
        // leaves room for a second press.
        engine::Scene* next = engine::Director::getInstance()->getNextScene();
        ASSERT_NE(next, nullptr);
        for (MenuItemImage* i :
             {popup->getReplayItem(), popup->getNextItem(), popup->getLevelMenuItem()})
            EXPECT_FALSE(i->isEnabled());
        if (b != Menu) {
            EXPECT_FALSE(play->isKeySwitchOn());
        }
        // A second press is ignored: no second scene, no second click.
        item->activate();
        // The same pointer and a single extra click sound show that the second press was dropped
        // before it did anything.
        EXPECT_EQ(engine::Director::getInstance()->getNextScene(), next);
        EXPECT_EQ(effectCalls("playEffect", "Other button.mp3"), clicks + 1);

        runFrames(1);
        if (b == Menu) {
            EXPECT_NE(childOfType<Level_Selection>(running()), nullptr);
            EXPECT_EQ(whichLevel, 11);
        } else {
            ASSERT_NE(PlayArea::running(), nullptr);
            // Next raises the level from 11 to 12 and replay keeps 11, as going to the menu does
            // above.
            EXPECT_EQ(whichLevel, b == Next ? 12 : 11);
        }
    }
}

}  // namespace
