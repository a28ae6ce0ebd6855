#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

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

EngineSetup setupIn(const engine::test::TempDir& dir) {
    EngineSetup setup;
    setup.writablePath = dir.file("data");  // made by the start
    setup.storeOptions.backgroundWrites = false;
    return setup;
}

TEST(EngineLifecycle, ShutdownWritesWhatTheSceneStoredAsItExited) {
    engine::Log::setEchoToStderr(false);
    engine::test::TempDir dir;
    Engine::start(setupIn(dir));
    EXPECT_EQ(engine::FileUtils::getInstance().getWritablePath(), dir.file("data") + "/");
    Director::getInstance()->runWithScene(engine::createNode<SavingScene>());
    Director::getInstance()->mainLoop(1.0 / 60.0);
    Engine::shutdown();

    // The store was closed: reading the file again sees the scene's last word.
    KeyValueStore reopened(dir.file("data/UserDefault.xml"));
    EXPECT_EQ(reopened.getString("left"), "on exit");
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST(EngineLifecycle, StartKeepsWhatOtherThreadsPostedAndResetDropsIt) {
    engine::test::TempDir dir;
    int ran = 0;
    Director::getInstance()->runOnMainThread([&ran] { ++ran; });
    Engine::start(setupIn(dir));  // a host's callback from before the launch stays queued
    Director::getInstance()->getMainThreadQueue().runPending();
    EXPECT_EQ(ran, 1);

    Director::getInstance()->runOnMainThread([&ran] { ++ran; });
    Engine::reset();
    Director::getInstance()->getMainThreadQueue().runPending();
    EXPECT_EQ(ran, 1);
    Engine::shutdown();
}

}  // namespace
