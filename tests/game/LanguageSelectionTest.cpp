/*
 * Opens the language popup from the title or from the level selection by tapping that screen's own
 * button, then picks a language or closes the popup. A pick changes LanguageID and the store at
 * once, and about half a second later a new title screen replaces the old one. A close changes
 * neither and just removes the popup after the same delay. The tests therefore check once straight
 * after the tap and again after the wait. LanguageID, isMultiLanguagePopupOpen and isMainScreen
 * are globals shared with the screens.
 */
#include "Classes/LanguageSelection.h"

#include "Classes/Level_Selection.h"
#include "Classes/Main_Screen.h"
#include "engine/scene/Transition.h"
#include "ScreenTestSupport.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

namespace {

class LanguageSelectionTest : public gametest::ScreenTest {
  protected:
    // The title screen with its language popup open, as a player opens it.
    LanguageSelection* openOverTitle() {
        director()->runWithScene(Main_Screen::scene());
        // The title ignores taps until this delay is over, so an earlier tap would not open the
        // popup.
        advance(Main_Screen::kTouchOnDelay);
        Main_Screen* screen = runningLayer<Main_Screen>();
        tapNode(screen->getLanguageButton());
        // The cast gives null when no popup was opened, which is why callers assert on the result
        // before they rely on it.
        return dynamic_cast<LanguageSelection*>(
            screen->getChildByTag(Main_Screen::kLanguagePopupTag));
    }
    LanguageSelection* openOverLevels() {
        director()->runWithScene(Level_Selection::scene());
        advance(Level_Selection::kTouchOnDelay + 1.0);  // taps on, buttons in place
        Level_Selection* screen = runningLayer<Level_Selection>();
        tapNode(screen->getLanguageButton());
        return dynamic_cast<LanguageSelection*>(
            screen->getChildByTag(Level_Selection::kLanguagePopupTag));
    }
    // Counts the recorded host calls of this name, as an int so that it compares cleanly with
    // plain literals.
    static int languageCalls() { return static_cast<int>(callsOf("call_multilang").size()); }
};

TEST_F(LanguageSelectionTest, BuildsBoardButtonsAndClose) {
    LanguageSelection* popup = openOverTitle();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    engine::MenuItemImage* bg = popup->getBackgroundItem();
    EXPECT_EQ(bg->getTag(), 1000);
    EXPECT_FLOAT_EQ(bg->getScaleX(), 1.2f);
    ASSERT_FALSE(bg->getChildren().empty());
    EXPECT_EQ(popup->getCloseButton()->getTag(), 1001);
    EXPECT_EQ(popup->getCloseButton()->getParent()->getLocalZOrder(), 10);
    for (int i = 0; i < LanguageSelection::kLanguageCount; ++i) {
        engine::MenuItemImage* b = popup->getLanguageButton(i);
        ASSERT_NE(b, nullptr);
        // A language button's tag is its index, while the board and the close button use 1000 and
        // 1001.
        EXPECT_EQ(b->getTag(), i);
        EXPECT_EQ(b->getNormalFile(), "Language_" + std::to_string(i) + ".png");
        EXPECT_FLOAT_EQ(b->getScale(), 0.6f);
    }
    // The button's place is set on its parent, so the position has to be read there.
    EXPECT_FLOAT_EQ(popup->getLanguageButton(6)->getParent()->getPositionX(), 605);
    EXPECT_FLOAT_EQ(popup->getLanguageButton(6)->getParent()->getPositionY(), 393);
}

TEST_F(LanguageSelectionTest, PickStoresBothKeysAndRebuildsTheTitleWithoutATransition) {
    // A row holds the button index, the LanguageID in force beforehand, and the LanguageID and
    // title picture expected afterwards. The index is not the ID: button 1 stands for 19 and
    // button 10 for 13.
    struct Case {
        int button;
        int before;
        int language;
        const char* title;
    };
    // The second case picks the language already in use.
    const Case cases[] = {{1, 13, 19, "Start_French.png"}, {10, 13, 13, "Start_title.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Engine::current()->freshDirector();
        // Both keys are removed so that the values read below can only come from this pick. The
        // recorded calls are cleared for the same reason, since exactly one is expected per case.
        store().removeKey("IsLocalAppLanguage");
        store().removeKey("MyMultiLanguageID");
        engine::HostBridge::clearRecordedCalls();
        // Must be set before the popup opens, as it is the language that the player is changing
        // from.
        LanguageID = c.before;
        LanguageSelection* popup = openOverTitle();
        ASSERT_NE(popup, nullptr);
        Main_Screen* before = runningLayer<Main_Screen>();
        tapNode(popup->getLanguageButton(c.button));
        // The language, both keys and the host call are in place straight after the tap, before
        // the screen changes.
        EXPECT_EQ(LanguageID, c.language);
        EXPECT_TRUE(store().getBool("IsLocalAppLanguage"));
        EXPECT_EQ(store().getInt("MyMultiLanguageID"), c.language);
        EXPECT_EQ(languageCalls(), 1);
        // At 0.4 seconds the old title must still be running, and by 0.5 it must have been
        // replaced.
        advance(0.4);
        EXPECT_EQ(runningLayer<Main_Screen>(), before);
        advance(0.1);
        Main_Screen* rebuilt = runningLayer<Main_Screen>();
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_NE(rebuilt, before);
        // A running scene of type Transition would mean that the change is animated; null shows a
        // plain replacement.
        EXPECT_EQ(dynamic_cast<engine::Transition*>(running()), nullptr);
        // The English title is a sprite of its own, and the other languages use the title picture,
        // so whichever exists is compared.
        engine::Sprite* title =
            rebuilt->getEnglishTitle() ? rebuilt->getEnglishTitle() : rebuilt->getTitlePicture();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getFileName(), c.title);
        EXPECT_FALSE(isMultiLanguagePopupOpen);
        EXPECT_TRUE(isMainScreen);
    }
}

TEST_F(LanguageSelectionTest, FurtherPressesAfterAPickDoNothing) {
    LanguageSelection* popup = openOverTitle();
    // The first pick wins: button 6 stands for language 26, and the two taps that follow must not
    // change it.
    tapNode(popup->getLanguageButton(6));
    tapNode(popup->getLanguageButton(2));
    tapNode(popup->getCloseButton());
    EXPECT_EQ(LanguageID, 26);
    EXPECT_EQ(store().getInt("MyMultiLanguageID"), 26);
    // A close that got through would have scheduled this callback and removed the popup while the
    // pick was still pending.
    EXPECT_FALSE(popup->isScheduled("CloseLanguage"));
}

TEST_F(LanguageSelectionTest, CloseStoresNothingAndLeavesTheOpenerAsItWas) {
    LanguageSelection* popup = openOverTitle();
    Main_Screen* screen = runningLayer<Main_Screen>();
    tapNode(popup->getCloseButton());
    // The buttons are disabled at once although the popup stays for another half second, so no
    // language can be picked while it closes.
    EXPECT_FALSE(popup->getLanguageButton(0)->isEnabled());
    EXPECT_NE(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);
    advance(0.5);
    EXPECT_EQ(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_FALSE(store().hasKey("IsLocalAppLanguage"));
    EXPECT_FALSE(store().hasKey("MyMultiLanguageID"));
    EXPECT_EQ(runningLayer<Main_Screen>(), screen);
}

TEST_F(LanguageSelectionTest, TheBoardKeepsTouchesFromTheScreenBeneath) {
    LanguageSelection* popup = openOverTitle();
    Main_Screen* screen = runningLayer<Main_Screen>();
    advance(1.5);  // the title screen's taps are back on
    // Without this check, an unchanged touch location could simply mean that the title was not
    // taking taps yet.
    ASSERT_TRUE(screen->isTapSwitchOn());
    // The screen records the place of a touch it receives, so an unchanged location shows that the
    // board kept the tap to itself.
    const engine::Vec2 before = screen->getTouchLocation();
    tap({100, 100});  // on the board, on no button
    EXPECT_EQ(screen->getTouchLocation().x, before.x);
    EXPECT_EQ(screen->getTouchLocation().y, before.y);
    EXPECT_NE(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);
    EXPECT_TRUE(popup->getCloseButton()->isEnabled());
    EXPECT_EQ(LanguageID, 13);
}

TEST_F(LanguageSelectionTest, FromLevelSelectionAPickLeadsToTheTitleAndACloseStays) {
    LanguageSelection* popup = openOverLevels();
    ASSERT_NE(popup, nullptr);
    Level_Selection* levels = runningLayer<Level_Selection>();
    tapNode(popup->getCloseButton());
    advance(0.5);
    EXPECT_EQ(runningLayer<Level_Selection>(), levels);
    EXPECT_EQ(levels->getChildByTag(Level_Selection::kLanguagePopupTag), nullptr);

    // The second half needs a new director, because the first one still runs the level selection
    // that was just checked.
    engine::Engine::current()->freshDirector();
    popup = openOverLevels();
    ASSERT_NE(popup, nullptr);
    tapNode(popup->getLanguageButton(0));
    advance(0.5);
    // A pick leads to the title even when the popup was opened from the level selection.
    Main_Screen* title = runningLayer<Main_Screen>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getTitlePicture(), nullptr);
    EXPECT_EQ(title->getTitlePicture()->getFileName(), "Start_Chinese(Simplified).png");
    EXPECT_TRUE(isMainScreen);
}

}  // namespace
