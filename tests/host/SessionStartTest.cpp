#include "host/desktop/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "Classes/GlobalVariables.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/jni/HostBridge.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "jni/HostCallbacks.h"
#include "tests/engine/TempDir.h"

using namespace spotdiff;

namespace {

int logLinesWith(const std::string& text) {
    const auto lines = engine::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

// A phone host mounts its archive and asks for its view scale from its own thread while the
// game is still starting. Those calls must count for the first scene: the title's pictures come
// from the mount, and the view scale takes its no-scene road. Under ThreadSanitizer this also
// shows that the hand-over during the start is race free.
TEST(SessionStartTest, HostCallbacksFromAnotherThreadBeforeTheLaunchCountForTheFirstScene) {
    // As when the library has just been loaded: calls until the start wait for it (an earlier
    // test's engine came and went in this process).
    engine::Engine::holdHostCallsForNextStart();
    engine::test::TempDir dir;
    const std::string mount = dir.file("obb");
    std::filesystem::create_directories(mount + "/QEL");
    std::filesystem::copy_file(SPOTDIFF_SOURCE_DIR "/Resources/Start_ipad.png",
                               mount + "/QEL/Start_ipad.png");
    engine::HostBridge::clearRecordedCalls();
    engine::Log::clear();
    ScalePixels = 100.0f;

    std::atomic<bool> posted{false}, stop{false};
    std::thread host([&] {
        // In order: the second mount must be the one that holds.
        callNativeHostCallback("getMountFilePath", dir.file("elsewhere"));
        callNativeHostCallback("getMountFilePath", mount);
        callNativeHostCallback("ScaleMyView", "89");
        posted = true;
        // More calls keep coming while the launch and the first frames run.
        for (int i = 0; i < 1000 && !stop; ++i) {
            callNativeHostCallback("chartBoostClosed");
            std::this_thread::yield();
        }
    });

    Options options;
    options.headless = true;
    options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
    options.writable = dir.file("writable");
    options.language = "en";
    Session session(options, false);
    while (!posted) std::this_thread::yield();
    ASSERT_TRUE(session.launch());
    for (int i = 0; i < 3; ++i) session.step();
    stop = true;
    host.join();
    session.step();

    EXPECT_TRUE(engine::TextureCache::shared().find(mount + "/QEL/Start_ipad.png"))
        << "the title's background was not read from the mount";
    EXPECT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(logLinesWith("89 View Scale"), 1);
    int taskbar = 0;
    for (const auto& call : engine::HostBridge::recordedCalls())
        if (call.method == "taskbarRemoveCallback") ++taskbar;
    EXPECT_EQ(taskbar, 1);
    // The no-scene road leaves the scale alone.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getScaleY(), 1.0f);
    EXPECT_GT(logLinesWith("Chartboost Ad Is Closed"), 0);
    session.shutdown();
}

}  // namespace
