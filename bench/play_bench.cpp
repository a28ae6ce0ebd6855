// The play scene with the real resource pack: building it (with a cold and a warm
// texture cache) and one frame of play as the headless runner steps it (director,
// audio, store) followed by a software render of the frame. Every frame benchmark
// reports "x_copy": its time over the time of copying one 1024 x 768 ARGB frame,
// the floor no frame can beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>  // getpid: a store of our own

#include "bench/FrameCopy.h"
#include "Classes/GlobalVariables.h"
#include "Classes/HUDLayer.h"
#include "Classes/PlayArea.h"
#include "Classes/gameConfig.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::setEchoToStderr(false);
    static const auto dir = std::filesystem::temp_directory_path() /
                            ("spotdiff-play-bench-" + std::to_string(::getpid()));
    // Disk work on the store's own thread, as in the game, so a frame pays what the game's does.
    EngineSetup setup;
    setup.resourceRoot = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources";
    setup.writablePath = dir.string();
    setup.posted = Director::Posted::Drop;
    static Engine* benchEngine = new Engine(std::move(setup));
    std::atexit([] {
        delete benchEngine;  // the store's writer thread lets go of the file first
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
}

// One frame as the headless runner steps it (mainLoop ends the frame with the store's write).
void step() {
    Director::getInstance()->mainLoop(kFrame);
    AudioEngine::getInstance().update(kFrame);
}

PlayArea* startLevel(int level) {
    Engine::current()->freshDirector();
    AudioEngine::getInstance().reset();
    Random::seed(1);
    whichLevel = level;
    Director::getInstance()->runWithScene(PlayArea::scene());
    return PlayArea::running();
}

// Seconds to copy one frame, the median of many copies.
double frameCopySeconds() {
    static double seconds = [] {
        bench::FramePair frames;
        std::vector<double> runs;
        for (int i = 0; i < 301; ++i) {
            auto t0 = Clock::now();
            bench::copyOneFrame(frames);
            runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::nth_element(runs.begin(), runs.begin() + 150, runs.end());
        return runs[150];
    }();
    return seconds;
}

void buildScene(benchmark::State& state, bool cold) {
    setUpOnce();
    startLevel(3);  // fonts, level data and (for the warm case) pictures loaded once
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::current()->freshDirector();
        if (cold) TextureCache::shared().removeAll();
        whichLevel = 3;
        state.ResumeTiming();
        Scene* scene = PlayArea::scene();
        Director::getInstance()->runWithScene(scene);
        benchmark::DoNotOptimize(scene);
    }
    engine::Engine::current()->freshDirector();
}

void BM_PlaySceneColdCache(benchmark::State& state) {
    buildScene(state, true);
}
BENCHMARK(BM_PlaySceneColdCache)->Unit(benchmark::kMillisecond);

void BM_PlaySceneWarmCache(benchmark::State& state) {
    buildScene(state, false);
}
BENCHMARK(BM_PlaySceneWarmCache)->Unit(benchmark::kMillisecond);

// One frame of play: update (scheduler, actions, particles, the HUD's refresh and top-up,
// audio, store commit) plus the software render of the draw list.
void playFrames(benchmark::State& state, bool busy) {
    setUpOnce();
    PlayArea* play = startLevel(3);
    HUDLayer* hud = PlayArea_HUDLayer;
    for (int i = 0; i < 150; ++i) step();  // drop-in over, taps on
    if (busy) {
        play->tapActionOnIndicator(0);
        play->tapActionOnIndicator(7);
        play->Magnet();
    }
    SoftwareRenderer renderer(1024, 768);
    double updateSeconds = 0, renderSeconds = 0;
    for (auto _ : state) {
        if (hud->getClock() < 100) hud->setClock(1000);  // never reach the failed step
        if (busy && !hud->isTimedPowerRunning()) hud->PoewrAction(HUDLayer::ZapTime);
        auto t0 = Clock::now();
        step();
        auto t1 = Clock::now();
        renderer.clear({0, 0, 0, 255});
        renderer.draw(Director::getInstance()->buildDrawList());
        benchmark::DoNotOptimize(renderer.pixels());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        updateSeconds += std::chrono::duration<double>(t1 - t0).count();
        renderSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["update_ms"] = updateSeconds / n * 1e3;
    state.counters["render_ms"] = renderSeconds / n * 1e3;
    state.counters["copy_ms"] = frameCopySeconds() * 1e3;
    state.counters["x_copy"] = (updateSeconds + renderSeconds) / n / frameCopySeconds();
    state.counters["quads"] = double(Director::getInstance()->buildDrawList().size());
    engine::Engine::current()->freshDirector();
}

void BM_PlayFrame(benchmark::State& state) {
    playFrames(state, false);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

// With found markers popping, magnet sparkles and Zap Time's effect on the timer.
void BM_PlayFrameBusy(benchmark::State& state) {
    playFrames(state, true);
}
BENCHMARK(BM_PlayFrameBusy)->Unit(benchmark::kMillisecond);

BENCHMARK(bench::BM_FrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
