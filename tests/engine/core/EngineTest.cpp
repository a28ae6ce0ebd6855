#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TempDir.h"

namespace {

using engine::Director;
using engine::Engine;
using engine::EngineSetup;
using engine::KeyValueStore;

// A scene that stores a key as it exits, as the game's screens do.
class SavingScene : public engine::Scene {
  public:
    void onExit() override {
        KeyValueStore::shared().setString("left", "on exit");
        Scene::onExit();
    }
};

EngineSetup setupIn(const engine::test::TempDir& dir,
                    Director::Posted posted = Director::Posted::Drop) {
    EngineSetup setup;
    setup.writablePath = dir.file("data");  // made by the start
    setup.storeOptions.backgroundWrites = false;
    setup.posted = posted;
    return setup;
}

int logLinesWith(const std::string& text) {
    const auto lines = engine::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

TEST(EngineTest, DestructionWritesWhatTheSceneStoredAsItExited) {
    engine::Log::setEchoToStderr(false);
    engine::test::TempDir dir;
    {
        Engine running(setupIn(dir));
        EXPECT_EQ(Engine::current(), &running);
        EXPECT_EQ(engine::FileUtils::getInstance().getWritablePath(), dir.file("data") + "/");
        EXPECT_EQ(KeyValueStore::shared().filePath(), dir.file("data/UserDefault.xml"));
        Director::getInstance()->runWithScene(engine::createNode<SavingScene>());
        Director::getInstance()->mainLoop(1.0 / 60.0);
    }
    EXPECT_EQ(Engine::current(), nullptr);
    // The store was closed: reading the file again sees the scene's last word.
    KeyValueStore reopened(dir.file("data/UserDefault.xml"));
    EXPECT_EQ(reopened.getString("left"), "on exit");
}

TEST(EngineTest, AFreshDirectorDropsWhatWasPostedAndKeepsTheStore) {
    engine::test::TempDir dir;
    Engine running(setupIn(dir));
    int ran = 0;
    KeyValueStore::shared().setInt("kept", 7);
    ASSERT_TRUE(Engine::post([&ran] { ++ran; }, "test"));
    Director::getInstance()->runWithScene(engine::Scene::create());
    running.freshDirector();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    Director::getInstance()->mainLoop(1.0 / 60.0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 1u);
    EXPECT_EQ(KeyValueStore::shared().getInt("kept"), 7);
}

TEST(EngineTest, CallsHeldForTheNextStartRunAtItsFirstFrameOrAreDroppedAsTheSetupSays) {
    engine::Log::setEchoToStderr(false);
    engine::test::TempDir dir;
    for (Director::Posted posted : {Director::Posted::Keep, Director::Posted::Drop}) {
        int ran = 0;
        Engine::holdHostCallsForNextStart();
        ASSERT_TRUE(Engine::post([&ran] { ++ran; }, "test"));
        Engine running(setupIn(dir, posted));
        EXPECT_EQ(ran, 0);
        Director::getInstance()->mainLoop(1.0 / 60.0);
        EXPECT_EQ(ran, posted == Director::Posted::Keep ? 1 : 0);
    }
}

// A host thread keeps calling in while the engine thread tears its engine down: every call is
// either run by that engine or dropped with one log line, and none reaches what is gone (run
// under ThreadSanitizer and AddressSanitizer).
TEST(EngineTest, HostCallsDuringAndAfterTeardownAreDroppedWithOneLogLine) {
    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    engine::test::TempDir dir;
    auto running = std::make_unique<Engine>(setupIn(dir));
    std::atomic<int> queued{0}, dropped{0}, ran{0};
    std::atomic<bool> stopping{false};
    std::thread host([&] {
        // Until a few calls have met the closed gate, so that both sides of it are seen.
        for (int i = 0; i < 10000000 && dropped < 20; ++i) {
            if (Engine::post([&ran] { ++ran; }, "hostCall"))
                ++queued;
            else
                ++dropped;
            if (i == 50) stopping = true;
        }
    });
    while (!stopping) std::this_thread::yield();
    for (int frame = 0; frame < 3; ++frame) Director::getInstance()->mainLoop(1.0 / 60.0);
    running.reset();
    host.join();

    EXPECT_GT(ran.load(), 0);
    EXPECT_GT(dropped.load(), 0);
    EXPECT_LE(ran.load(), queued.load());  // queued but not yet run: gone with the engine
    EXPECT_EQ(logLinesWith("hostCall: the engine has stopped; the call is dropped"),
              dropped.load());
}

#ifndef NDEBUG
// Calls the headers keep to the engine thread stop a debug build when another thread makes
// them, with a message that says how to hand the work over.
TEST(EngineDeathTest, EngineThreadOnlyCallsFromAnotherThreadStopADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"Director::mainLoop", [] { Director::getInstance()->mainLoop(1.0 / 60.0); }},
        {"Director::touchBegan", [] { Director::getInstance()->touchBegan(1, 1); }},
        {"AudioEngine::getInstance", [] { engine::AudioEngine::getInstance(); }},
        {"AutoreleasePool::addObject", [] { engine::Scene::create(); }},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(
            {
                engine::test::TempDir dir;
                Engine running(setupIn(dir));
                std::thread other(c.call);
                other.join();
            },
            std::string(c.name) + ".*engine thread only.*engine::Engine::post")
            << c.name;
    }
}

TEST(EngineDeathTest, AnAccessorWithoutAnEngineSaysToBuildOne) {
    EXPECT_DEATH(Director::getInstance(),
                 "Director::getInstance: no engine is running; build an engine::Engine first");
}
#endif

}  // namespace
