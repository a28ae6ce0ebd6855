/*
 * Checks the title screen from launch to leaving it: the title picture for the chosen language,
 * the timed sounds and swaying, the taps, the language popup and the settings panel. The first
 * fixture shows the screen and can wait until its taps are on; the second builds on it and presses
 * panel items by index. LanguageID, music and sound_flag are globals that the screen takes up when
 * it is created, so tests set them before show(). Taps, keys and panel items have locks of their
 * own that end after fixed delays, so the order and length of the waits matter.
 */
#include "Classes/Main_Screen.h"

#include <filesystem>
#include <fstream>

#include "Classes/LanguageSelection.h"
#include "Classes/Level_Selection.h"
#include "Classes/RoundFadeTransition.h"
#include "ScreenTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

class Main_ScreenTest : public gametest::ScreenTest {
  protected:
    Main_Screen* show() {
        director()->runWithScene(Main_Screen::scene());
        return runningLayer<Main_Screen>();
    }
    // Shows the title screen and waits until its taps are on.
    Main_Screen* showReady() {
        Main_Screen* screen = show();
        // Waits exactly the screen's own delay, so a changed delay needs no change in the tests
        // that begin here.
        advance(Main_Screen::kTouchOnDelay);
        return screen;
    }
    // Counts the particle systems that are direct children of the screen. A tap on Play adds one,
    // so 0 means the tap was not taken.
    static int sparkles(const Main_Screen* screen) {
        int n = 0;
        for (engine::Node* c : screen->getChildren())
            n += dynamic_cast<engine::ParticleSystem*>(c) != nullptr;
        return n;
    }
};

TEST_F(Main_ScreenTest, LaunchRunsTheTitleScreen) {
    // Goes through the app's own launch call instead of show(), to prove that launching by itself
    // brings up the title screen.
    AppDelegate app;
    app.applicationDidFinishLaunching();
    ASSERT_NE(runningLayer<Main_Screen>(), nullptr);
    EXPECT_TRUE(isMainScreen);
}

TEST_F(Main_ScreenTest, TitlePerLanguage) {
    struct Case {
        int language;
        const char* file;  // null: no title at all
        bool english;
        float startX;
        float dropDelay;
    };
    // The English title has its own sprite and board and drops at once; the other titles have no
    // board and wait 1.5 s. The Simplified Chinese one starts at x 518 and so also moves 16 points
    // sideways to reach 502. Language 5 stands for those without a title picture.
    const Case cases[] = {
        {13, "Start_title.png", true, 502, 0.0f},
        {19, "Start_French.png", false, 502, 1.5f},
        {54, "Start_Chinese(Simplified).png", false, 518, 1.5f},
        {26, "Start_Japanese.png", false, 502, 1.5f},
        {5, nullptr, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Engine::current()->freshDirector();
        LanguageID = c.language;
        Main_Screen* screen = show();
        ASSERT_NE(screen, nullptr);
        engine::Sprite* title = c.english ? screen->getEnglishTitle() : screen->getTitlePicture();
        if (!c.file) {
            EXPECT_EQ(screen->getEnglishTitle(), nullptr);
            EXPECT_EQ(screen->getTitlePicture(), nullptr);
            EXPECT_EQ(screen->getTitleBoard(), nullptr);
            // With no sprite to move, neither drop callback may be scheduled.
            EXPECT_FALSE(screen->isScheduled("title_ideal"));
            EXPECT_FALSE(screen->isScheduled("Other_title_ideal"));
            continue;
        }
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getFileName(), c.file);
        EXPECT_EQ(screen->getTitleBoard() != nullptr, c.english);
        // The two title pointers exclude each other: whichever one this language does not use must
        // be null.
        EXPECT_EQ(c.english ? screen->getTitlePicture() : screen->getEnglishTitle(), nullptr);
        EXPECT_FLOAT_EQ(title->getPositionX(), c.startX);
        EXPECT_FLOAT_EQ(title->getPositionY(), 1500);
        EXPECT_TRUE(screen->isScheduled(c.english ? "title_ideal" : "Other_title_ideal"));
        // Still at its start point until its drop begins, in place 0.7 s later.
        if (c.dropDelay > 0) {
            // Stops right at the end of the delay, where the title must not have moved yet. The
            // 0.7 s that follow are the whole drop, from y 1500 to 574.
            advance(c.dropDelay);
            EXPECT_FLOAT_EQ(title->getPositionY(), 1500);
        }
        advance(0.7);
        EXPECT_FLOAT_EQ(title->getPositionX(), 502);
        EXPECT_FLOAT_EQ(title->getPositionY(), 574);
    }
}

TEST_F(Main_ScreenTest, TapOnTheMissingTitleDoesNothing) {
    LanguageID = 5;
    Main_Screen* screen = showReady();
    // The screen speaks the title by itself soon after it appears, so the test compares with the
    // count so far and not with 0.
    const int spoken = effectsPlayed("Vantorra.mp3");
    // This is where a title would rest, in the layer's own points. The layer is squeezed, so the
    // point has to be converted before it can serve as a touch.
    tap(screen->convertToWorldSpace({502, 574}));
    EXPECT_EQ(effectsPlayed("Vantorra.mp3"), spoken);
    EXPECT_TRUE(screen->isTapSwitchOn());
}

TEST_F(Main_ScreenTest, TimedCallbacksAndSqueeze) {
    Main_Screen* screen = show();
    EXPECT_TRUE(isMainScreen);
    EXPECT_FLOAT_EQ(screen->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(screen->getBackground()->getScaleX(), 1.25f);
    EXPECT_EQ(screen->getPlayButton()->getLocalZOrder(), 5);
    EXPECT_TRUE(hasLogLine("I5_Width = 44 "));
    // The spoken title comes at 0.5 s and the music at 1.0 s. Looking between the two shows that
    // the music does not start early.
    advance(0.5);
    EXPECT_EQ(effectsPlayed("Vantorra.mp3"), 1);
    auto& audio = engine::AudioEngine::getInstance();
    EXPECT_FALSE(audio.music() && audio.music()->file == "Main Screen.mp3");
    advance(0.5);
    ASSERT_TRUE(audio.music());
    EXPECT_EQ(audio.music()->file, "Main Screen.mp3");
    EXPECT_TRUE(audio.music()->loop);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    // First sway at 2.0 s: the buttons turn to -5 degrees over 1.0 s.
    advance(2.0);
    EXPECT_FLOAT_EQ(screen->getPlayButton()->getRotation(), -5.0f);
    EXPECT_FLOAT_EQ(screen->getLanguageButton()->getRotation(), -5.0f);
}

TEST_F(Main_ScreenTest, SwitchesOffMuteFromTheStart) {
    music = 0;
    sound_flag = 0;
    show();
    auto& audio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    advance(1.0);
    ASSERT_TRUE(audio.music());
    EXPECT_EQ(audio.music()->file, "Main Screen.mp3");
    // With the switch off the music is still started, only at volume 0.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(Main_ScreenTest, TapsDuringTheFirstSecondsDoNothing) {
    Main_Screen* screen = show();
    // Still just before the taps come on, so the touch must leave no sparkle, no sound and no
    // scheduled play_tap.
    advance(2.6);
    tapNode(screen->getPlayButton());
    EXPECT_EQ(sparkles(screen), 0);
    EXPECT_EQ(effectsPlayed("particle 2.mp3"), 0);
    EXPECT_FALSE(screen->isScheduled("play_tap"));
    // The touch is still followed: where it ended is logged in the layer's own points.
    EXPECT_TRUE(hasLogLine("492 168"));
    backKey();
    // The key handler writes this line when it accepts a release, so its absence shows that the
    // key was ignored.
    EXPECT_FALSE(hasLogLine("Enabe 4 "));
}

TEST_F(Main_ScreenTest, PlayTapLeavesForLevelSelectionThroughTheRoundFade) {
    Main_Screen* screen = showReady();
    engine::Scene* title = running();
    // Taken before the tap, so that the frame which handles the touch is included in the count.
    const std::uint64_t tapFrame = director()->getTotalFrames();
    tapNode(screen->getPlayButton());
    EXPECT_EQ(sparkles(screen), 1);
    EXPECT_EQ(effectsPlayed("particle 2.mp3"), 1);
    EXPECT_FALSE(screen->isTapSwitchOn());
    EXPECT_FALSE(screen->isKeySwitchOn());
    // The tap switched taps off before it ended; its end is logged all the same.
    EXPECT_TRUE(hasLogLine("492 168"));
    // Further taps and the back key do nothing meanwhile.
    tapNode(screen->getLanguageButton());
    EXPECT_EQ(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);
    backKey();
    EXPECT_FALSE(hasLogLine("Enabe 4 "));

    // Input comes before time in a frame, so the touch's own frame is the first of 1.0 s.
    EXPECT_EQ(framesUntilReplaced(title, tapFrame), 60);
    auto* fade = dynamic_cast<RoundFadeTransition*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.5f);
    // Already false while the fade runs, since the level screen clears it when it is created.
    EXPECT_FALSE(isMainScreen);
    ASSERT_FALSE(fade->getInScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<Level_Selection*>(fade->getInScene()->getChildren().front()), nullptr);
    advance(1.5);
    EXPECT_NE(runningLayer<Level_Selection>(), nullptr);
}

TEST_F(Main_ScreenTest, TitleTapDipsAndLocksTapsFor2_2Seconds) {
    struct Case {
        int language;
        bool english;
        double tapAt;  // seconds after creation; taps are forced on then
    };
    // The English title dips 0.5 s + 0.5 s, any other 0.5 s + 0.2 s. The French one is tapped
    // while it still drops in, and dips from its rest position all the same.
    const Case cases[] = {{13, true, 2.7}, {19, false, 1.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::Engine::current()->freshDirector();
        LanguageID = c.language;
        Main_Screen* screen = show();
        advance(c.tapAt);
        // At both tap times the screen would still ignore taps, so they are switched on by hand.
        screen->setTouch(0);
        engine::Sprite* title = c.english ? screen->getEnglishTitle() : screen->getTitlePicture();
        ASSERT_NE(title, nullptr);
        const int spoken = effectsPlayed("Vantorra.mp3");
        tapNode(title);
        EXPECT_EQ(effectsPlayed("Vantorra.mp3"), spoken + 1);
        EXPECT_FALSE(screen->isTapSwitchOn());
        EXPECT_FLOAT_EQ(title->getRotation(), 0);
        // A quarter of a second is inside the first 0.5 s of either dip, the part that goes down.
        // The French title must be below 574 too, although it was still above that when tapped.
        advance(0.25);
        EXPECT_LT(title->getPositionY(), 574);  // dipping, height -20
        EXPECT_FLOAT_EQ(title->getPositionX(), 502);
        advance(0.5);  // about 0.78 s into the dip: only the English title is still down
        if (c.english) {
            EXPECT_LT(title->getPositionY(), 574);
        } else {
            EXPECT_FLOAT_EQ(title->getPositionY(), 574);
        }
        advance(0.25);
        EXPECT_FLOAT_EQ(title->getPositionY(), 574);
        tapNode(title);  // within 2.2 s: nothing
        EXPECT_EQ(effectsPlayed("Vantorra.mp3"), spoken + 1);
        // The waits add up to 0.25 + 0.5 + 0.25 + 1.3 = 2.3 s since the first tap, just past the
        // 2.2 s lock.
        advance(1.3);
        EXPECT_TRUE(screen->isTapSwitchOn());
        tapNode(title);
        EXPECT_EQ(effectsPlayed("Vantorra.mp3"), spoken + 2);
    }
}

TEST_F(Main_ScreenTest, LanguageButtonOpensThePopupAndTheKeyClosesIt) {
    Main_Screen* screen = showReady();
    tapNode(screen->getLanguageButton());
    auto* popup =
        dynamic_cast<LanguageSelection*>(screen->getChildByTag(Main_Screen::kLanguagePopupTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    // The popup is a child of the layer squeezed to 0.8, and 0.8 * 1.25 = 1 gives it back its full
    // width.
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.25f);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(effectsPlayed("Other button.mp3"), 1);

    // Within 1.5 s a released key is ignored.
    advance(1.0);
    backKey();
    EXPECT_FALSE(hasLogLine("Enabe 4 "));
    EXPECT_NE(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);

    // With the popup open the screen ignores its own taps.
    advance(0.5);
    tapNode(screen->getPlayButton());
    EXPECT_EQ(effectsPlayed("particle 2.mp3"), 0);

    backKey();
    EXPECT_TRUE(hasLogLine("Enabe 4 "));
    EXPECT_TRUE(hasLogLine("Enabe 1 "));
    EXPECT_TRUE(hasLogLine("Enabe 2 "));
    EXPECT_EQ(screen->getChildByTag(Main_Screen::kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(screen->isTapSwitchOn());

    // Without a popup the key changes nothing visible.
    engine::Log::clear();
    backKey();
    EXPECT_TRUE(hasLogLine("Enabe 3 "));
    EXPECT_FALSE(hasLogLine("Enabe 1 "));
    EXPECT_EQ(runningLayer<Main_Screen>(), screen);
}

// --- settings panel ----------------------------------------------------------------------------

class SettingPanelTest : public Main_ScreenTest {
  protected:
    // Index 0 is the settings button, 1 sound, 2 vocal and 3 share. The tap lands where the item
    // is at that moment, so while the panel is closed and the items are stacked, it reaches the
    // settings button on top.
    void press(Main_Screen* screen, int index) { tapNode(screen->getPanelItem(index)); }
};

TEST_F(SettingPanelTest, BuiltClosedInTheTopLeftCorner) {
    Main_Screen* screen = show();
    engine::Menu* menu = screen->getPanelMenu();
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(menu->getPositionY(), 270);
    // The settings button is the menu's last child, drawn over the stacked items.
    EXPECT_EQ(menu->getChildren().back(), screen->getPanelItem(0));
    // The tags skip 1001, so an item's tag is not simply 1000 plus its index.
    const int tags[4] = {1000, 1002, 1003, 1004};
    for (int i = 0; i < 4; ++i) {
        engine::MenuItemImage* item = screen->getPanelItem(i);
        EXPECT_EQ(item->getTag(), tags[i]);
        EXPECT_FLOAT_EQ(item->getPositionX(), -30);
        EXPECT_FLOAT_EQ(item->getPositionY(), 400);
        // While the panel is closed only the settings button takes presses; the items stacked
        // under it are disabled.
        EXPECT_EQ(item->isEnabled(), i == 0);
    }
    EXPECT_EQ(screen->getPanelOpen(), 0);
    EXPECT_EQ(screen->getPanelItem(1)->getNormalFile(), "LevelComplete_SoundOn.png");
    EXPECT_EQ(screen->getPanelItem(2)->getNormalFile(), "LevelComplete_Vocal-on.png");
}

TEST_F(SettingPanelTest, OpensIntoARowAndIsPressableAfterOneSecond) {
    Main_Screen* screen = show();
    press(screen, 0);
    EXPECT_EQ(screen->getPanelOpen(), 1);
    advance(0.5);
    EXPECT_FALSE(screen->getPanelItem(3)->isEnabled());
    // A press on an item during the slide does nothing.
    const int mutedBefore = music;
    press(screen, 1);
    EXPECT_EQ(music, mutedBefore);
    // Now 1.1 s since opening, past the one second after which the items take presses.
    advance(0.6);
    const engine::Vec2 origin = screen->getPanelItem(0)->getPosition();
    for (int i = 1; i < 4; ++i) {
        engine::MenuItemImage* item = screen->getPanelItem(i);
        EXPECT_TRUE(item->isEnabled());
        const float w = item->getBoundingBox().size.width;
        // Item i stands i steps to the right of the settings button, a step being the item's width
        // plus a gap of 15. With a width of 60, for example, item 2 would be 150 points away.
        EXPECT_NEAR(item->getPositionX(), origin.x + (w + 15) * static_cast<float>(i), 1e-3);
        EXPECT_FLOAT_EQ(item->getPositionY(), origin.y);
    }
}

TEST_F(SettingPanelTest, OpenedAndClosedWithinOneSecondEndsStackedAndDisabled) {
    Main_Screen* screen = show();
    press(screen, 0);
    advance(0.4);
    press(screen, 0);
    EXPECT_EQ(screen->getPanelOpen(), 0);
    // Opening schedules EnabledPanel, and closing must cancel it. Left alone it would fire at 1.0
    // s and enable items that are stacked again under the settings button.
    EXPECT_FALSE(screen->isScheduled("EnabledPanel"));
    // Runs well past the moment when the cancelled callback would have come.
    advance(2.0);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(screen->getPanelItem(i)->isEnabled());
        EXPECT_FLOAT_EQ(screen->getPanelItem(i)->getPositionX(), -30);
        EXPECT_FLOAT_EQ(screen->getPanelItem(i)->getPositionY(), 400);
    }
}

TEST_F(SettingPanelTest, SoundAndVocalSwitches) {
    Main_Screen* screen = show();
    auto& audio = engine::AudioEngine::getInstance();
    advance(1.0);  // the title music runs
    press(screen, 0);
    advance(1.0);

    press(screen, 1);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(screen->getPanelItem(1)->getNormalFile(), "LevelComplete_SoundOff.png");
    // Muting sets the volume to 0 and lets the track play on, so switching back on needs no
    // restart.
    EXPECT_EQ(audio.music()->state, engine::PlayState::Playing);
    press(screen, 1);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(store().hasKey("sound_UI"));  // the music switch is never stored

    press(screen, 2);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    // The vocal switch changes three things together: the global, the effects volume and the
    // stored value.
    EXPECT_EQ(store().getInt("sound_UI"), 0);
    EXPECT_EQ(screen->getPanelItem(2)->getNormalFile(), "LevelComplete_Vocal-off.png");
    press(screen, 2);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(store().getInt("sound_UI"), 1);

    // Each press stopped the panel's previous click before starting its own.
    unsigned stillPlaying = 0;
    for (const auto& e : audio.effects())
        stillPlaying += e.file == "Other button.mp3" && e.state == engine::PlayState::Playing;
    EXPECT_LE(stillPlaying, 1u);
}

TEST_F(SettingPanelTest, ShareSavesTheBareTitleAndLocksForTwoSeconds) {
    // Taps must already be on here, or the check that sharing switches them off would prove
    // nothing.
    Main_Screen* screen = showReady();
    press(screen, 0);
    advance(1.0);

    // What the screen shows at the play button and at the title, before the share.
    engine::RenderTexture* live = engine::RenderTexture::create(1024, 768);
    live->begin();
    live->visitNode(running());
    live->end();
    const engine::Image before = live->newImage(true);
    const Vec2 play = worldOf(screen->getPlayButton());
    const Vec2 title = worldOf(screen->getEnglishTitle());

    // Drops the calls the host has received so far, so that what is found below comes from this
    // press.
    engine::HostBridge::clearRecordedCalls();
    press(screen, 3);
    EXPECT_TRUE(hasLogLine("Image Captured Successfully"));
    const auto path = std::filesystem::path(dir_) / "Image_Save.png";
    auto saved = engine::Image::loadPng(path.string());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), 1024);
    ASSERT_EQ(saved->height(), 768);
    auto at = [](const engine::Image& img, Vec2 p) {
        // Scene points count y upwards from the bottom and picture rows count downwards from the
        // top, so y 60 is row 767 - 60 = 707.
        return img.pixel(static_cast<int>(p.x), 767 - static_cast<int>(p.y));
    };
    // Away from the title the picture is the bare background stretched 1.5 times upwards,
    // also where the play button, the language button and the settings button were.
    engine::RenderTexture* bare = engine::RenderTexture::create(1024, 768);
    // Builds the expected picture separately from the screen. Width scale 1.0 is right because the
    // screen's squeeze of 0.8 and the background's 1.25 cancel out.
    engine::Sprite* stretched = engine::Sprite::create("Start_ipad.png");
    stretched->setPosition(512, 384);
    stretched->setScale(1.0f, 1.5f);
    bare->begin();
    bare->visitNode(stretched);
    bare->end();
    const engine::Image expected = bare->newImage(true);
    const Vec2 settings = worldOf(screen->getPanelItem(0));
    for (Vec2 p : {play, worldOf(screen->getLanguageButton()), settings, Vec2{960, 60},
                   Vec2{60, 300}, Vec2{990, 740}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // Up to 3 steps of difference per colour channel are accepted here, while the title's
        // pixel further down has to match exactly.
        const engine::Color4B want = at(expected, p), got = at(*saved, p);
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }
    // The title is where it was.
    const engine::Color4B liveTitle = at(before, title), savedTitle = at(*saved, title);
    EXPECT_EQ(liveTitle.r, savedTitle.r);
    EXPECT_EQ(liveTitle.g, savedTitle.g);
    EXPECT_EQ(liveTitle.b, savedTitle.b);

    // Everything is back in place, and the host's share sheet was asked for.
    EXPECT_FLOAT_EQ(screen->getPlayButton()->getPositionX(), 492);
    EXPECT_FLOAT_EQ(screen->getLanguageButton()->getPositionY(), 176);
    EXPECT_FLOAT_EQ(screen->getBackground()->getScaleY(), 1.0f);
    EXPECT_TRUE(screen->getPanelItem(0)->isVisible());
    bool shared = false;
    for (const auto& call : engine::HostBridge::recordedCalls())
        shared |= call.method == "SaveImageAndroidJNI" &&
                  call.args == std::vector<std::string>{"Image_Save.png"};
    EXPECT_TRUE(shared);
    // Sharing leaves the panel open.
    EXPECT_EQ(screen->getPanelOpen(), 1);

    // Items and taps stay off for 2.0 s.
    EXPECT_FALSE(screen->isTapSwitchOn());
    // At 1.9 s the lock must still hold, and the last 0.1 s completes the 2.0 s.
    advance(1.9);
    EXPECT_FALSE(screen->getPanelItem(1)->isEnabled());
    EXPECT_FALSE(screen->isTapSwitchOn());
    advance(0.1);
    EXPECT_TRUE(screen->getPanelItem(1)->isEnabled());
    EXPECT_TRUE(screen->isTapSwitchOn());
}

TEST_F(SettingPanelTest, ShareThatCannotSaveOpensNoShareSheet) {
    Main_Screen* screen = showReady();
    press(screen, 0);
    advance(1.0);
    // A folder that cannot exist: its parent is a plain file.
    { std::ofstream(dir_ / "blocker") << "x"; }
    // Changed only after the screen is up and the panel open, so that the share is the step that
    // meets the unusable folder.
    engine::FileUtils::getInstance().setWritablePath((dir_ / "blocker" / "folder").string());
    engine::HostBridge::clearRecordedCalls();
    press(screen, 3);
    EXPECT_FALSE(hasLogLine("Image Captured Successfully"));
    // The share sheet is asked for only after a successful save, so the host must have received no
    // such call.
    EXPECT_TRUE(callsOf("SaveImageAndroidJNI").empty());
    // The screen is put back all the same.
    EXPECT_FLOAT_EQ(screen->getPlayButton()->getPositionX(), 492);
    EXPECT_FLOAT_EQ(screen->getBackground()->getScaleY(), 1.0f);
    EXPECT_TRUE(screen->getPanelItem(0)->isVisible());
}

TEST_F(SettingPanelTest, PressesWhileTheLanguagePopupIsOpenChangeNothing) {
    Main_Screen* screen = show();
    // Sets the flag without opening a popup, so nothing covers the panel and the flag alone has to
    // stop the presses.
    isMultiLanguagePopupOpen = true;
    screen->ActionOnSettingPanel(screen->getPanelItem(0));
    EXPECT_EQ(screen->getPanelOpen(), 0);
    // Calls the handler directly, because the sound item is disabled while the panel is closed and
    // a tap would not get this far.
    screen->ActionOnSettingPanel(screen->getPanelItem(1));
    EXPECT_EQ(music, 1);
}

}  // namespace
