/*
 * Drives the app's launch, background and foreground handlers and its GL set-up directly, then
 * reads the outcome from game globals, the key-value store, recorded host calls, the Director and
 * the audio engine's event log. The fixture gives each test an empty store and reset globals, so
 * whatever a test wants launch to see has to be set before applicationDidFinishLaunching. Tests
 * that launch more than once must also renew the shared engine state themselves between rounds.
 */
#include "Classes/AppDelegate.h"

#include "engine/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using AppDelegateTest = GameTest;

// The fixture starts the engine with "en", so "fr" has to be set before launch for 19 to show that
// the device language was read.
TEST_F(AppDelegateTest, FirstLaunchOnAFrenchDevice) {
    AppDelegate app;
    engine::Application::setDeviceLanguageCode("fr");
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(LanguageID, 19);
    EXPECT_FALSE(store().hasKey("IsLocalAppLanguage"));  // the next launch follows the device again
    EXPECT_FALSE(store().hasKey("MyMultiLanguageID"));
    auto language = callsOf("call_multilang");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0].className, "com/spotdiff/game/AppActivity");
    EXPECT_EQ(language[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(language[0].args, std::vector<std::string>{"19"});

    EXPECT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(store().getBool("Ad_Gravity_Bottom"));
    EXPECT_TRUE(store().hasKey("isSmallAdLoaded"));
    // Presence and value are checked apart, because a stored false is not the same as a key never
    // written.
    EXPECT_FALSE(store().getBool("isSmallAdLoaded"));
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 44);
    EXPECT_EQ(I5_Height, 44);

    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getWinSize().width, 1024.0f);
    EXPECT_EQ(director->getWinSize().height, 768.0f);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getScaleY(), 1.0f);

    const auto& audio = engine::AudioEngine::getInstance();
    EXPECT_GT(effectCalls("playBackgroundMusic", "Screen 1.mp3"), 0);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
}

// The device language is "fr", which gives 19 on a first launch, so 26 here can only come from the
// stored pick.
TEST_F(AppDelegateTest, StoredPickWinsOverTheDevice) {
    store().setBool("IsLocalAppLanguage", true);
    store().setInt("MyMultiLanguageID", 26);
    AppDelegate app;
    engine::Application::setDeviceLanguageCode("fr");
    app.applicationDidFinishLaunching();
    EXPECT_EQ(LanguageID, 26);
    auto language = callsOf("call_multilang");
    ASSERT_EQ(language.size(), 1u);
    EXPECT_EQ(language[0].args, std::vector<std::string>{"26"});
}

TEST_F(AppDelegateTest, WindowSizeDoesNotChangeTheLayout) {
    for (auto [w, h] : {std::pair{1920.0f, 1080.0f}, {768.0f, 1024.0f}, {2732.0f, 2048.0f}}) {
        // Each round needs a fresh director and reset globals, or the values checked below could
        // be left over from the previous launch. The frame size is set after the swap and before
        // the launch, so that the launch runs with it.
        engine::Engine::current()->freshDirector();
        resetGlobalVariables();
        engine::Director::getInstance()->setFrameSize(w, h);
        AppDelegate app;
        app.applicationDidFinishLaunching();
        EXPECT_TRUE(isIphone5);
        EXPECT_EQ(I5_Width, 44);
        EXPECT_EQ(engine::Director::getInstance()->getWinSize().width, 1024.0f) << w << "x" << h;
        EXPECT_EQ(engine::Director::getInstance()->getWinSize().height, 768.0f) << w << "x" << h;
    }
}

TEST_F(AppDelegateTest, BackgroundAndForegroundRestoreOnlySwitchedOnSounds) {
    struct Case {
        int music, sound;
        float musicAfter, effectsAfter;
    } cases[] = {{0, 1, 0.0f, 1.0f}, {1, 0, 1.0f, 0.0f}, {1, 1, 1.0f, 1.0f}, {0, 0, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        engine::Engine::current()->freshDirector();
        engine::AudioEngine::getInstance().reset();
        AppDelegate app;
        app.applicationDidFinishLaunching();
        // Set after launch, so nothing launch does to these flags can disturb the case. With {0,
        // 1}, both volumes drop to 0 in the background, then music stays at 0 while effects return
        // to 1.
        music = c.music;
        sound_flag = c.sound;
        auto& audio = engine::AudioEngine::getInstance();

        app.applicationDidEnterBackground();
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
        EXPECT_EQ(audio.getEffectsVolume(), 0.0f);

        app.applicationWillEnterForeground();
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.musicAfter) << c.music << c.sound;
        EXPECT_EQ(audio.getEffectsVolume(), c.effectsAfter) << c.music << c.sound;
    }
}

TEST_F(AppDelegateTest, BackgroundPausesEffectsAndForegroundResumesThem) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    auto& audio = engine::AudioEngine::getInstance();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    std::vector<std::string> ops;
    for (const auto& event : audio.events()) ops.push_back(event.op);
    auto pause = std::find(ops.begin(), ops.end(), "pauseAllEffects");
    auto resume = std::find(ops.begin(), ops.end(), "resumeAllEffects");
    // Needed besides the order check: without a resume event its iterator would be the end, which
    // still compares greater than the pause.
    EXPECT_NE(pause, ops.end());
    EXPECT_NE(resume, ops.end());
    EXPECT_LT(pause, resume);
}

TEST_F(AppDelegateTest, GLContextAttributes) {
    AppDelegate app;
    app.initGLContextAttrs();
    const auto& attrs = app.glContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST_F(AppDelegateTest, FirstSceneComesFromTheFactory) {
    // This reference keeps the scene alive for the final comparison. The factory captures the
    // local by reference and outlasts the test, until the next SetUp puts nullptr back.
    engine::RefPtr<engine::Scene> first(engine::Scene::create());
    AppDelegate::setFirstSceneFactory([&] { return first.get(); });
    AppDelegate app;
    app.applicationDidFinishLaunching();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first.get());
}

}  // namespace
