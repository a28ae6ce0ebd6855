// Shared set-up for the game's tests: a fresh engine, a store in a temporary
// folder, fixture resources, the game's globals back at their start values, and
// the desktop host's stand-ins answering the game's host calls, as in a session.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>  // getpid: one temporary folder per test process

#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/gameConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Plist.h"
#include "engine/jni/HostBridge.h"
#include "host/desktop/DesktopHost.h"

namespace gametest {

inline std::string fixture(const std::string& name) {
    return std::string(SPOTDIFF_SOURCE_DIR) + "/tests/game/fixtures/" + name;
}

// The "Config.plist" switches of our own behaviour beyond the original game.
inline const char* const kPackSwitches[] = {"ShowMissedDifferences", "RecordProgress", "PinchZoom"};

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("spotdiff-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::EngineSetup setup;
        setup.resourceRoot = fixture("level");
        setup.writablePath = dir_.string();
        setup.storePath = (dir_ / "UserDefault.xml").string();
        setup.storeOptions.backgroundWrites = false;
        setup.languageCode = "en";
        setup.posted = engine::Director::Posted::Drop;
        engine_.emplace(std::move(setup));
        AppDelegate::setFirstSceneFactory(nullptr);
        resetGlobalVariables();
        gameConfig::reset();
        clearMultiLanguageCache();
        spotdiff::DesktopHost::install();
        engine::HostBridge::clearRecordedCalls();
        engine::Log::clear();
    }

    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Makes a fixture folder the default resource folder.
    void useResources(const std::string& name) {
        engine::FileUtils::getInstance().setDefaultResourceRoot(fixture(name));
        clearMultiLanguageCache();
    }
    // Makes the game's own resource pack (Resources/) the default resource folder, for tests
    // that need the real pictures' sizes.
    static void useResourcePack() {
        engine::FileUtils::getInstance().setDefaultResourceRoot(std::string(SPOTDIFF_SOURCE_DIR) +
                                                                "/Resources");
        clearMultiLanguageCache();
    }

    // Plays on with the resource folder's "Config.plist", but of the switches of our own
    // behaviour (kPackSwitches) only those in `on` set: a copy of it in the test's folder,
    // searched first. Call it before a level is built.
    void usePackSwitches(std::initializer_list<const char*> on) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        const std::filesystem::path folder = dir_ / "pack-switches";
        const std::string copy = (folder / "Config.plist").string();
        std::filesystem::remove(copy);
        engine::Value config(engine::readPlistDictionary("Config.plist"));
        engine::ValueMap map = config.getMap() ? *config.getMap() : engine::ValueMap{};
        for (const char* key : kPackSwitches) map.erase(key);
        for (const char* key : on) map[key] = engine::Value(true);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine::writePlist(engine::Value(map), copy));
        const std::string path = folder.string() + "/";
        const auto paths = files.getSearchPaths();
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            files.addSearchPath(path, /*front=*/true);
        gameConfig::reset();
    }

    static engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

    static void runFrames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    }

    // Whole frames of 1/60 s, the nearest number to `seconds`.
    static void runSeconds(double seconds) {
        runFrames(static_cast<int>(std::lround(seconds * 60.0)));
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // A touch down and up at a window point (design points), as the host delivers them: each
    // phase is handed over at the next frame, which this runs.
    static void tap(engine::Vec2 world) {
        engine::Director* d = engine::Director::getInstance();
        const engine::Vec2 view = d->convertToUI(world);
        d->touchBegan(view.x, view.y);
        runFrames(1);
        d->touchEnded(view.x, view.y);
        runFrames(1);
    }
    static void tap(float x, float y) { tap(engine::Vec2{x, y}); }

    // The back key pressed and released, then one frame.
    static void backKey() {
        engine::Director* d = engine::Director::getInstance();
        d->keyPressed(engine::KeyCode::Back);
        d->keyReleased(engine::KeyCode::Back);
        runFrames(1);
    }

    // How many times `file` was started as an effect since the audio engine was reset.
    static int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& e : engine::AudioEngine::getInstance().effects()) n += e.file == file;
        return n;
    }

    // How many audio engine events `op` (of `file`, when given) since the audio engine was reset.
    static int effectCalls(const std::string& op, const std::string& file = {}) {
        int n = 0;
        for (const auto& e : engine::AudioEngine::getInstance().events())
            n += e.op == op && (file.empty() || e.file == file);
        return n;
    }

    // The calls handed to the host so far whose method is `method`, oldest first.
    static std::vector<engine::HostCallRecord> callsOf(const std::string& method) {
        std::vector<engine::HostCallRecord> found;
        for (const auto& call : engine::HostBridge::recordedCalls())
            if (call.method == method) found.push_back(call);
        return found;
    }

    static std::vector<std::string> logLines() { return engine::Log::lines(); }

    static int countLogLines(const std::string& text) {
        auto lines = engine::Log::lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    static bool hasLogLine(const std::string& line) {
        auto lines = engine::Log::lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::filesystem::path dir_;
    std::optional<engine::Engine> engine_;
};

}  // namespace gametest
