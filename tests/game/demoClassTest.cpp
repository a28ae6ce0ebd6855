/*
 * Checks the hooks between the game and its host in both directions. Calls going out are read back
 * from HostBridge's record, while calls coming in are judged by what they leave in the store, the
 * log, the search paths and the running scene. The plain hooks are called without launching the
 * app; the view scaling tests add an AppDelegate whose launch supplies a running scene. Recorded
 * calls and log lines pile up within a test, so the order of the calls and the clearing between
 * them matter to the counts.
 */
#include "Classes/demoClass.h"

#include <cmath>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using demoClassTest = GameTest;

// The host finds a Java method by class, name and JNI signature, and a misspelt one fails at run
// time rather than at build time. That is why the strings are compared literally here.
TEST_F(demoClassTest, OutgoingCallsNameTheirHostMethodExactly) {
    struct Case {
        std::function<void()> call;
        const char* cls;
        const char* method;
        const char* signature;
        std::vector<std::string> args;
    } cases[] = {
        {[] { demoClass::My_LanguageCodeIs(19); },
         "com/spotdiff/game/AppActivity",
         "call_multilang",
         "(Ljava/lang/String;)V",
         {"19"}},
        // Every pick tells the host its own id, Japanese included.
        {[] { demoClass::My_LanguageCodeIs(26); },
         "com/spotdiff/game/AppActivity",
         "call_multilang",
         "(Ljava/lang/String;)V",
         {"26"}},
        {[] { demoClass::Open_Share_Sheet(); },
         "com/spotdiff/game/AndroidJNI",
         "SaveImageAndroidJNI",
         "(Ljava/lang/String;)V",
         {"Image_Save.png"}},
        {[] { demoClass::ShowFullScreenAd(); },
         "com/spotdiff/game/InterstitialActivity",
         "showInterstitialAd",
         "()V",
         {}},
        {[] { demoClass::getInstance(); },
         "com/spotdiff/game/AppActivity",
         "getInstance",
         "()Lcom/spotdiff/game/AppActivity;",
         {}},
    };
    for (const Case& c : cases) {
        // Without this the calls of earlier cases would still be in the record, and the count of
        // one below would fail from the second case on.
        engine::HostBridge::clearRecordedCalls();
        c.call();
        auto calls = engine::HostBridge::recordedCalls();
        // Has to be an ASSERT: with an empty record the calls[0] lines below would read past the
        // end.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].className, c.cls);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }
}

TEST_F(demoClassTest, DesktopStandInsLogAndShareNamesTheFullPath) {
    demoClass::Open_Share_Sheet();
    // The host call is given the bare file name, but the desktop log line shows it behind the
    // writable path.
    EXPECT_EQ(countLogLines("Share sheet (desktop): " +
                            engine::FileUtils::getInstance().getWritablePath() + "Image_Save.png"),
              1);
    demoClass::My_LanguageCodeIs(41);
    EXPECT_TRUE(hasLogLine("Host (desktop): language: 41"));
    demoClass::ShowFullScreenAd();
    EXPECT_TRUE(hasLogLine("Host (desktop): full-screen ad"));
}

TEST_F(demoClassTest, HooksWithoutHostCalls) {
    demoClass::Small_Ad_Succesfully_Loaded(true);
    EXPECT_TRUE(store().getBool("isSmallAdLoaded"));
    demoClass::QelPromotion_ShowMoreButton();
    demoClass::QelPromotion_HideMoreButton();
    demoClass::QelPromotion_ShowHomeScreenPopup(true);
    EXPECT_TRUE(engine::HostBridge::recordedCalls().empty());
    // One line from each of the three promotion hooks; the small ad hook sets its flag without
    // adding to this count.
    EXPECT_EQ(countLogLines("Promotion (desktop)"), 3);
}

TEST_F(demoClassTest, HostCallbackEffects) {
    demoClass::saveShareCallback();
    EXPECT_TRUE(hasLogLine("Sharing Done"));

    demoClass::isAdColonyAdAvailable();
    EXPECT_TRUE(store().getBool("isAdColonyAdAvailable"));
    EXPECT_EQ(countLogLines("AdColony ad Available"), 1);
    demoClass::AdColonyVideoShown();
    // Tells a stored false from a removed key: the flag has to be overwritten, not erased.
    EXPECT_TRUE(store().hasKey("isAdColonyAdAvailable"));
    EXPECT_FALSE(store().getBool("isAdColonyAdAvailable"));
    EXPECT_EQ(countLogLines("AdColony Video Compelte"), 1);

    demoClass::chartBoostClosed();
    EXPECT_TRUE(hasLogLine("Chartboost Ad Is Closed From democlass"));
    demoClass::interstialAdClosed();
    EXPECT_TRUE(hasLogLine("Admob Interstial Ad Closed From democlass"));
    // Proves the record is still empty after the four callbacks above, so the single call found
    // below can come from chartBoostFailed alone.
    EXPECT_TRUE(engine::HostBridge::recordedCalls().empty());

    demoClass::chartBoostFailed();  // one full-screen ad request
    EXPECT_TRUE(hasLogLine("Chartboost Ad Is Failed From democlass"));
    auto calls = engine::HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "showInterstitialAd");
}

// The mount path gets "/QEL/" appended before it becomes a search path. It is the sole entry in
// the list, yet the default resource folder is still consulted after it, as the Config.plist check
// shows.
TEST_F(demoClassTest, MountedArchiveIsSearchedFirst) {
    demoClass::getMountFilePath("/mnt/obb");
    auto paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "/mnt/obb/QEL/");
    EXPECT_TRUE(store().getBool("isObbLoaded"));
    EXPECT_TRUE(hasLogLine("getMountFilePath  1: /mnt/obb/QEL"));
    EXPECT_TRUE(hasLogLine("getMountFilePath : /mnt/obb/QEL"));
    // The default resource folder still answers after the mounted one.
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("Config.plist"));
}

TEST_F(demoClassTest, ArchiveKeyIsThreeDigitsFromTheBuild) {
    std::string key = demoClass::getKeyValue();
    ASSERT_EQ(key.size(), 3u);
    for (char c : key) EXPECT_TRUE(c >= '0' && c <= '9') << key;
}

// --- view scaling

class ViewScalingTest : public GameTest {
  protected:
    // Clears what the launch itself sent to the host, so that a test sees the calls made by its
    // own steps.
    void launch() {
        app_.applicationDidFinishLaunching();
        engine::HostBridge::clearRecordedCalls();
    }
    AppDelegate app_;
};

// The pixel value is the number in the text plus one: "89" gives 90. With no running scene there
// is nothing to scale, so no Scale_Ratio is stored, but the host callback still goes out once.
TEST_F(ViewScalingTest, BeforeAnySceneOnlyTheHostHears) {
    store().setBool("Ad_Gravity_Bottom", true);
    demoClass::ScaleMyView("89");
    EXPECT_EQ(ScalePixels, 90.0f);
    auto calls = engine::HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com/spotdiff/game/AndroidJNI");
    EXPECT_EQ(calls[0].method, "taskbarRemoveCallback");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_FALSE(store().hasKey("Scale_Ratio"));
    EXPECT_TRUE(hasLogLine("89 View Scale"));
}

// 89 + 1 = 90 of 100 gives the ratio 0.9, applied to the height alone. The anchor at (0.5, 1)
// holds the top edge in place while the scene shrinks. Unlike the case with no scene, the host is
// not called.
TEST_F(ViewScalingTest, RunningSceneShrinksTowardItsTopEdge) {
    launch();
    demoClass::ScaleMyView("89");
    engine::Scene* scene = running();
    EXPECT_EQ(scene->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(scene->getAnchorPoint().y, 1.0f);
    EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), 0.9f);
    EXPECT_TRUE(hasLogLine("Scale : 0.900000"));
    // 0.5 s is 30 frames; 40 leaves room for the action to finish.
    runFrames(40);  // the scale takes 0.5 s
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_TRUE(engine::HostBridge::recordedCalls().empty());
}

TEST_F(ViewScalingTest, SameScaleChangesNothing) {
    launch();
    // "99" gives 100, the scale already in force, so the ratio would be written as 1. The planted
    // 0.5 survives only if nothing is written.
    store().setFloat("Scale_Ratio", 0.5f);  // a write would show here
    demoClass::ScaleMyView("99");
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(running()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 0.5f);
}

// A scale is accepted only as plain decimal digits that fit an int. Signs, blanks, units,
// fractions and exponents are refused, as is 2147483648, one past INT_MAX. A refusal leaves the
// scale as it was and logs exactly one line, so the usual "View Scale" line must not appear as
// well.
TEST_F(ViewScalingTest, TextThatIsNotAScaleIsIgnored) {
    launch();
    for (const char* text :
         {"abc", "", "-5", "2147483648", "99999999999", "89px", " 89", "+89", "1e2", "8.9"}) {
        engine::Log::clear();
        demoClass::ScaleMyView(text);
        EXPECT_EQ(ScalePixels, 100.0f) << '"' << text << '"';
        EXPECT_EQ(countLogLines("ScaleMyView: ignored"), 1) << '"' << text << '"';
        EXPECT_EQ(logLines().size(), 1u) << '"' << text << '"';
    }
    EXPECT_EQ(running()->getScaleY(), 1.0f);
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
    // The largest int is a number like any other.
    demoClass::ScaleMyView("2147483647");
    // 2147483647 + 1 does not fit an int but is exact as a float, so the one must not be added in
    // int arithmetic.
    EXPECT_EQ(ScalePixels, 2147483648.0f);
    demoClass::ScaleMyView("0");
    EXPECT_EQ(ScalePixels, 1.0f);
}

TEST_F(ViewScalingTest, EverySceneSwitchAppliesTheStoredScale) {
    launch();
    demoClass::ScaleMyView("89");
    // Keeps the outgoing scene alive after the switch, so its scale and actions can be examined
    // below.
    engine::RefPtr<engine::Scene> first(running());
    runFrames(10);  // part way through the scale action
    engine::RefPtr<engine::Scene> second(engine::Scene::create());
    engine::Director::getInstance()->replaceScene(second.get());
    runFrames(1);
    ASSERT_EQ(running(), second.get());
    EXPECT_FLOAT_EQ(second->getScaleY(), 0.9f);
    // The switch also tidies the scene left behind: its half-finished action is gone and its
    // height is back to full, not stuck between 1 and 0.9.
    EXPECT_EQ(first->getScaleY(), 1.0f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    // About its own centre: only ScaleMyView moves the anchor.
    EXPECT_EQ(second->getAnchorPoint().y, 0.5f);
}

// The launch resets the stored ratio to 1 before it can reach the first scene, so a shrunken view
// does not carry over from one run to the next.
TEST_F(ViewScalingTest, FirstSceneOfTheLaunchKeepsFullScale) {
    store().setFloat("Scale_Ratio", 0.7f);  // left over from the last run
    launch();
    EXPECT_EQ(running()->getScaleY(), 1.0f);
    EXPECT_EQ(store().getFloat("Scale_Ratio"), 1.0f);
}

}  // namespace
