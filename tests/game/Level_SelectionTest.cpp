/*
 * Drives the level-choosing screen with simulated taps, key releases and time, and checks which
 * page it opens on, how paging moves the pictures and where the ways out lead. The fixture makes
 * the screen the running scene, and its helpers press menus and look inside the fade that replaces
 * it. Screen and tests share plain globals such as whichLevel, so a test sets them before the
 * screen is created and reads them after a tap. Taps are off for the first two seconds and again
 * after a choice or a page turn, hence the waits between steps.
 */
#include "Classes/Level_Selection.h"

#include "Classes/LanguageSelection.h"
#include "Classes/Main_Screen.h"
#include "Classes/PlayArea.h"
#include "Classes/RoundFadeTransition.h"
#include "ScreenTestSupport.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

class Level_SelectionTest : public gametest::ScreenTest {
  protected:
    Level_Selection* show() {
        director()->runWithScene(Level_Selection::scene());
        return runningLayer<Level_Selection>();
    }
    // Shown, with taps on and every button slid in.
    Level_Selection* showReady() {
        Level_Selection* screen = show();
        advance(3.0);
        return screen;
    }
    // Taps the menu's first child, so it suits menus whose button is that child, as with Next,
    // Previous and Back here.
    static void pressMenu(engine::Menu* menu) { tapNode(menu->getChildren().front()); }
    // The transition that runs now, and the class of the first layer of its incoming scene.
    template <typename T>
    static T* fadingInto(float duration) {
        // Gives null when the running scene is no round fade, when the incoming scene is empty or
        // when its first layer is of another class. The duration is checked on the way, but only
        // once a fade has been found.
        auto* fade = dynamic_cast<RoundFadeTransition*>(running());
        if (!fade) return nullptr;
        EXPECT_FLOAT_EQ(fade->getDuration(), duration);
        if (fade->getInScene()->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(fade->getInScene()->getChildren().front());
    }
};

TEST_F(Level_SelectionTest, PageShownForTheLastLevel) {
    struct Case {
        int whichLevel;
        int page;
        int previousOpacity, nextOpacity;
    };
    // Four levels share a page, so a chosen level opens page (whichLevel - 1) / 4: level 9 gives 8
    // / 4 = 2, while level 4 still gives 0. With 0, no level, page 0 opens as well. An arrow that
    // has no page to lead to is dimmed to opacity 100.
    const Case cases[] = {{0, 0, 100, 255}, {9, 2, 255, 255}, {20, 4, 255, 100}, {4, 0, 100, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.whichLevel);
        // The loop shows a new screen per case, so the director is renewed first and whichLevel is
        // set before show(), because the page is already settled when the screen appears.
        engine::Engine::current()->freshDirector();
        // Has to be set before show(), because the page is already settled when the screen
        // appears.
        whichLevel = c.whichLevel;
        Level_Selection* screen = show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getCurrentPage(), c.page);
        EXPECT_EQ(screen->getPreviousMenu()->getOpacity(), c.previousOpacity);
        EXPECT_EQ(screen->getNextMenu()->getOpacity(), c.nextOpacity);
        // The page's four pictures sit on the four slots.
        for (int slot = 0; slot < 4; ++slot) {
            engine::Sprite* picture = screen->getLevelPicture(c.page * 4 + slot);
            EXPECT_EQ(picture->getFileName(),
                      "Level_" + std::to_string(c.page * 4 + slot + 1) + ".png");
            EXPECT_FLOAT_EQ(picture->getPositionX(), screen->getSlotPosition(slot).x);
            EXPECT_FLOAT_EQ(picture->getPositionY(), screen->getSlotPosition(slot).y);
        }
    }
}

TEST_F(Level_SelectionTest, CreationSetsGlobalsMusicAndSqueeze) {
    isMainScreen = true;
    isPauseScreen = 1;
    Level_Selection* screen = show();
    EXPECT_FALSE(isMainScreen);
    EXPECT_EQ(isPauseScreen, 0);
    EXPECT_FLOAT_EQ(screen->getPageGap(), 110);
    EXPECT_FLOAT_EQ(screen->pageStride(), 1079);
    EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
    // The layer is squeezed to 0.8 of its width, and 0.8 * 1.25 = 1 brings the background back to
    // full width.
    EXPECT_FLOAT_EQ(screen->getBackground()->getScaleX(), 1.25f);
    // Picture 5 is slot 1 of page 1. With page 0 in view it waits one page stride, 1079, to the
    // right of that slot's x of 709.
    EXPECT_FLOAT_EQ(screen->getLevelPicture(5)->getPositionX(), 709 + 1079);
    auto& audio = engine::AudioEngine::getInstance();
    ASSERT_TRUE(audio.music());
    EXPECT_EQ(audio.music()->file, "level  screen.mp3");
    // Buttons slide in and the ad is asked for after 1.0 s.
    advance(3.0);
    // The arrows end 44 points further out than their base places: Next at 1041 and Previous at
    // -24.
    EXPECT_FLOAT_EQ(screen->getNextMenu()->getPositionX(), 997 + 44);
    EXPECT_FLOAT_EQ(screen->getPreviousMenu()->getPositionX(), 20 - 44);
    EXPECT_FLOAT_EQ(screen->getBackMenu()->getPositionX(), 24);
    EXPECT_FLOAT_EQ(screen->getLanguageButton()->getPositionX(), 124);
    EXPECT_FLOAT_EQ(screen->getLanguageButton()->getPositionY(), 705);
    EXPECT_EQ(callsOf("showInterstitialAd").size(), 1u);
}

TEST_F(Level_SelectionTest, TapsAndBackKeyDoNothingDuringTheFirstTwoSeconds) {
    Level_Selection* screen = show();
    advance(1.9);
    tapNode(screen->getLevelPicture(0));
    backKey();
    EXPECT_EQ(whichLevel, 0);
    EXPECT_EQ(runningLayer<Level_Selection>(), screen);
    // Now 2.1 s have passed, just beyond the two seconds, and both switches must be on.
    advance(0.2);
    EXPECT_TRUE(screen->isTapSwitchOn());
    EXPECT_TRUE(screen->isKeySwitchOn());
}

TEST_F(Level_SelectionTest, PictureTapStartsTheLevelThroughTheRoundFade) {
    Level_Selection* screen = showReady();
    engine::Scene* levels = running();
    // Read before the tap, because the 0.8 s until the fade are counted from the frame that
    // handles the touch.
    const std::uint64_t tapFrame = director()->getTotalFrames();
    tapNode(screen->getLevelPicture(2));
    EXPECT_EQ(whichLevel, 3);
    EXPECT_FALSE(screen->isTapSwitchOn());
    EXPECT_FALSE(screen->isKeySwitchOn());
    EXPECT_EQ(screen->getNextMenu()->getOpacity(), 100);
    EXPECT_EQ(effectsPlayed("particle 2.mp3"), 1);
    // The tap switched taps off before it ended; its end is logged all the same.
    EXPECT_TRUE(hasLogLine("298 230"));
    bool sparkle = false;
    for (engine::Node* c : screen->getChildren())
        sparkle |= dynamic_cast<engine::ParticleSystem*>(c) && c->getLocalZOrder() == 500;
    EXPECT_TRUE(sparkle);
    // A second picture tapped at once does not count.
    tapNode(screen->getLevelPicture(3));
    EXPECT_EQ(whichLevel, 3);

    // Input comes before time in a frame, so the touch's own frame is the first of 0.8 s.
    EXPECT_EQ(framesUntilReplaced(levels, tapFrame), 48);
    EXPECT_NE(fadingInto<PlayArea>(1.0f), nullptr);
    advance(1.0);
    EXPECT_NE(runningLayer<PlayArea>(), nullptr);
}

TEST_F(Level_SelectionTest, PagingSlidesAndDims) {
    Level_Selection* screen = showReady();
    const float x0 = screen->getLevelPicture(0)->getPositionX();
    pressMenu(screen->getNextMenu());
    EXPECT_EQ(screen->getCurrentPage(), 1);
    EXPECT_EQ(screen->getPreviousMenu()->getOpacity(), 255);
    EXPECT_FALSE(screen->getNextMenu()->isEnabled());
    EXPECT_FALSE(screen->isTapSwitchOn());

    // A picture still sliding cannot be chosen, even with taps on.
    advance(0.3);
    // Turns taps back on by hand, so that the sliding picture itself is what refuses the tap and
    // not the lock set by the page turn.
    screen->setTouch(0);
    tapNode(screen->getLevelPicture(4));
    EXPECT_EQ(whichLevel, 0);

    // At about 0.9 s the slide is over, yet the menu is checked only after 0.6 s more: movement
    // and lock have separate ends.
    advance(0.6);
    EXPECT_FLOAT_EQ(screen->getLevelPicture(0)->getPositionX(), x0 - 1079);
    EXPECT_FLOAT_EQ(screen->getLevelPicture(4)->getPositionX(), screen->getSlotPosition(0).x);
    advance(0.6);
    EXPECT_TRUE(screen->getNextMenu()->isEnabled());

    // Three more pages reach the last one, which dims Next; a further Next changes nothing.
    for (int page = 2; page <= 4; ++page) {
        pressMenu(screen->getNextMenu());
        advance(1.5);
    }
    EXPECT_EQ(screen->getCurrentPage(), 4);
    EXPECT_EQ(screen->getNextMenu()->getOpacity(), 100);
    // Next on the last page leaves the page at 4 but still locks the menu and the taps for a
    // while, like a real page turn.
    pressMenu(screen->getNextMenu());
    EXPECT_EQ(screen->getCurrentPage(), 4);
    EXPECT_FALSE(screen->getNextMenu()->isEnabled());
    EXPECT_FALSE(screen->isTapSwitchOn());
    advance(1.5);
    EXPECT_TRUE(screen->isTapSwitchOn());

    pressMenu(screen->getPreviousMenu());
    EXPECT_EQ(screen->getCurrentPage(), 3);
    EXPECT_EQ(screen->getNextMenu()->getOpacity(), 255);
    advance(1.5);
    // Picture 12 is slot 0 of page 3, as 3 * 4 + 0 = 12.
    EXPECT_FLOAT_EQ(screen->getLevelPicture(12)->getPositionX(), screen->getSlotPosition(0).x);
}

TEST_F(Level_SelectionTest, BackButtonReturnsToTheTitle) {
    Level_Selection* screen = showReady();
    pressMenu(screen->getBackMenu());
    EXPECT_FALSE(screen->isKeySwitchOn());
    EXPECT_FALSE(screen->getBackMenu()->isEnabled());
    advance(0.5);
    EXPECT_NE(fadingInto<Main_Screen>(1.0f), nullptr);
}

TEST_F(Level_SelectionTest, BackKeyClosesThePopupFirstThenReturnsToTheTitle) {
    Level_Selection* screen = showReady();
    tapNode(screen->getLanguageButton());
    ASSERT_NE(screen->getChildByTag(Level_Selection::kLanguagePopupTag), nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    backKey();
    EXPECT_EQ(screen->getChildByTag(Level_Selection::kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(runningLayer<Level_Selection>(), screen);
    // One more frame shows that the same key release did not also start the way back to the title;
    // that takes a second release.
    runFrames(1);
    EXPECT_EQ(runningLayer<Level_Selection>(), screen);
    backKey();
    runFrames(1);
    EXPECT_NE(fadingInto<Main_Screen>(1.0f), nullptr);
    advance(1.0);
    EXPECT_NE(runningLayer<Main_Screen>(), nullptr);
}

}  // namespace
