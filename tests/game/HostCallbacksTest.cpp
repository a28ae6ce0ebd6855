/*
 * Calls the host callbacks by name, as a Java host would, and checks what reaches the engine and
 * when. A known name puts its work on the director's main-thread queue, and the effect appears
 * once a frame has run. The tests therefore call, run frames, and then look at the search paths,
 * the store or ScalePixels. The later ones cover very long arguments and calls arriving from
 * another thread.
 */
#include "jni/HostCallbacks.h"

#include <atomic>
#include <thread>

#include "engine/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using HostCallbacksTest = GameTest;

TEST_F(HostCallbacksTest, EveryCallbackIsKnownByItsJavaName) {
    for (const char* name : {"ScaleMyView", "getMountFilePath", "getKeyValue", "saveShareCallback",
                             "isAdColonyAdAvailable", "AdColonyVideoShown", "chartBoostClosed",
                             "chartBoostFailed", "interstialAdClosed"})
        EXPECT_TRUE(isNativeHostCallback(name)) << name;
    // Names are matched by exact case. An unknown one returns false and leaves nothing in the
    // queue.
    EXPECT_FALSE(isNativeHostCallback("scalemyview"));
    EXPECT_FALSE(callNativeHostCallback("NoSuchCallback", "x"));
    EXPECT_EQ(engine::Director::getInstance()->getMainThreadQueue().pendingCount(), 0u);
}

TEST_F(HostCallbacksTest, EffectsWaitForTheNextFrame) {
    ASSERT_TRUE(deliverHostCallback("getMountFilePath", "/data/obb"));
    ASSERT_TRUE(callNativeHostCallback("isAdColonyAdAvailable"));
    // A true result above only means that the call was accepted; nothing has been applied yet.
    EXPECT_TRUE(engine::FileUtils::getInstance().getSearchPaths().empty());
    EXPECT_FALSE(store().hasKey("isAdColonyAdAvailable"));
    runFrames(1);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().at(0), "/data/obb/QEL/");
    EXPECT_TRUE(store().getBool("isAdColonyAdAvailable"));
}

TEST_F(HostCallbacksTest, ScaleMyViewQueuedBeforeAndAfterTheFirstScene) {
    store().setBool("Ad_Gravity_Bottom", true);
    callNativeHostCallback("ScaleMyView", "49");
    runFrames(1);
    // ScalePixels becomes the argument plus one, so 49 gives 50. This works even though no scene
    // is running that could be scaled.
    EXPECT_EQ(ScalePixels, 50.0f);
    ASSERT_FALSE(engine::HostBridge::recordedCalls().empty());
    EXPECT_EQ(engine::HostBridge::recordedCalls().back().method, "taskbarRemoveCallback");

    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    callNativeHostCallback("ScaleMyView", "49");
    runFrames(40);
    // With a scene running, the same 50 also ends up as a vertical scale of 0.5.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getRunningScene()->getScaleY(), 0.5f);
}

// A host handing megabytes per call: each argument is cut to a path's length at the
// boundary, so hundreds of calls waiting for one frame hold under a megabyte, not 200.
TEST_F(HostCallbacksTest, LongArgumentsAreCutBeforeTheyWait) {
    engine::Log::setEchoToStderr(false);
    const std::string huge(1 << 20, 'a');
    for (int i = 0; i < 200; ++i) callNativeHostCallback("getMountFilePath", huge);
    engine::MainThreadQueue& queue = engine::Director::getInstance()->getMainThreadQueue();
    EXPECT_EQ(queue.pendingCount(), 200u);
    // 200 * 4096 is 819,200 bytes, where the uncut arguments would hold 200 MiB.
    EXPECT_LE(queue.pendingBytes(), 200u * 4096u);
    runFrames(1);
    const std::string path = engine::FileUtils::getInstance().getSearchPaths().at(0);
    // The cut applies to the argument alone; the "/QEL/" suffix is added afterwards, so the stored
    // path is longer than 4096.
    EXPECT_EQ(path, std::string(4096, 'a') + "/QEL/");
    // A multi-byte character across the cut is left out whole.
    callNativeHostCallback("getMountFilePath", std::string(4095, 'b') + "\xC3\xA9");
    // 4095 bytes plus a two-byte character make 4097. Cutting at 4096 would keep half of the
    // character, so the argument ends at 4095.
    runFrames(1);
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().at(0),
              std::string(4095, 'b') + "/QEL/");
    engine::Log::setEchoToStderr(true);
}

// Another thread drives the callbacks while the engine runs frames, as a phone
// host does; run under ThreadSanitizer this shows the hand-over is race free.
TEST_F(HostCallbacksTest, ForeignThreadWhileFramesRun) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    constexpr int kRounds = 3000;
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < kRounds; ++i) {
            callNativeHostCallback("ScaleMyView", std::to_string(80 + i % 20));
            callNativeHostCallback("getMountFilePath", "/obb/" + std::to_string(i));
            callNativeHostCallback(i % 2 ? "isAdColonyAdAvailable" : "AdColonyVideoShown");
            callNativeHostCallback("chartBoostClosed");
            callNativeHostCallback("interstialAdClosed");
            callNativeHostCallback("saveShareCallback");
        }
        // Set after the last call, so when the loop below ends, everything is already queued and
        // the 40 extra frames can drain it.
        done = true;
    });
    int frames = 0;
    while (!done) {
        runFrames(1);
        ++frames;
    }
    // The thread uses locals of this test by reference and must be joined before they go;
    // destroying a joinable std::thread would end the program.
    host.join();
    runFrames(40);
    EXPECT_EQ(engine::Director::getInstance()->getMainThreadQueue().pendingCount(), 0u);
    // The last round is 2999, and 2999 % 20 is 19, so the argument was 99 and the result is 100.
    // Any other value would mean that calls were lost or ran out of order.
    EXPECT_EQ(ScalePixels, static_cast<float>(80 + (kRounds - 1) % 20 + 1));
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths().at(0),
              "/obb/" + std::to_string(kRounds - 1) + "/QEL/");
    EXPECT_TRUE(store().getBool("isAdColonyAdAvailable"));  // the last round was odd
    EXPECT_TRUE(store().getBool("isObbLoaded"));
    EXPECT_GT(frames, 0);
}

}  // namespace
