// The phone's renderer measured beside the desktop's: the play screen and the
// level completed popup, each reached in a desktop session as the game reaches
// it (level 1 started directly; the completed popup after Skip Level) and left to
// settle, then played on frame by frame. Every frame's draw list is drawn on a
// cleared 1024 x 768 target by the GL ES 2 renderer (engine/render/gles, in a
// context without a window: Mesa's llvmpipe here, so the CPU draws for the GPU),
// by our software renderer and by cairo, in turns. A GL frame is timed to the end
// of glFinish, so its pixels are all there, as the other two's are.
//
// Each benchmark reports p50, p90 and p99 of the per-frame wall time (gles_,
// software_, cairo_ counters, milliseconds; each includes building the draw list)
// and prints a table after the run. llvmpipe draws on threads of its own
// (LP_NUM_THREADS, all cores by default), so its figures are wall time only.
//
//   build/release/bench/bench_gles_bench
//   SPOTDIFF_BENCH_FRAMES=N  N timed frames per screen (default 600)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Classes/PlayArea.h"
#include "bench/WholeFrame.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "host/desktop/Session.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/gles/HeadlessEgl.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kWarmFrames = 5;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double p50 = 0, p90 = 0, p99 = 0;
};

Figures summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    auto at = [&](double p) {
        if (samples.empty()) return 0.0;
        const size_t rank = size_t(std::ceil(p * double(samples.size())));
        return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
    };
    return {at(0.50), at(0.90), at(0.99)};
}

enum class Screen { Play, Completed };

struct Result {
    Figures gles, software, cairo;
    double quads = 0, drawCalls = 0;
};
std::map<std::string, Result> g_results;
std::string g_glRenderer;

void step(spotdiff::Session& session, double seconds) {
    for (int i = 0, n = int(std::ceil(seconds * 60 - 1e-9)); i < n; ++i) session.step();
}

void BM_GlesScreenFrame(benchmark::State& state, Screen screen) {
    glestest::HeadlessEgl egl(kWidth, kHeight);
    if (!egl.ok()) {
        state.SkipWithError(("no GL ES context: " + egl.why()).c_str());
        return;
    }
    g_glRenderer = glestest::HeadlessEgl::rendererName();
    Log::setEchoToStderr(false);
    engine::test::TempDir writable;
    spotdiff::Options options;
    options.headless = true;
    options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
    options.writable = writable.path();
    options.language = "en";
    options.level = 1;
    spotdiff::Session session(options, false);
    if (!session.launch()) {
        state.SkipWithError("the game did not start");
        return;
    }
    step(session, 3.0);  // intro prompt over, taps on
    if (screen == Screen::Completed) {
        PlayArea* play = PlayArea::running();
        if (!play) {
            state.SkipWithError("no play scene");
            return;
        }
        play->SkipLevel();
        step(session, 3.5);  // the popup opens 2.0 s later and slides in
    }

    GlesRenderer gles;
    gles.setOutputSize(kWidth, kHeight);
    SoftwareRenderer software(kWidth, kHeight);
    bench::CairoDraw cairo(kWidth, kHeight);
    auto drawGles = [&](const DrawList& list) {
        gles.clear({0, 0, 0, 255});
        gles.draw(list);
        glFinish();
    };
    auto drawSoftware = [&](const DrawList& list) { bench::drawWhole(software, list); };
    auto drawCairo = [&](const DrawList& list) { bench::drawWhole(cairo, list); };
    for (int i = 0; i < kWarmFrames; ++i) {
        session.step();
        const DrawList list = Director::getInstance()->buildDrawList();
        drawGles(list);
        drawSoftware(list);
        drawCairo(list);
    }
    std::vector<double> times[3];
    double quads = 0, calls = 0;
    long frame = 0;
    for (auto _ : state) {
        session.step();
        const auto start = Clock::now();
        const DrawList list = Director::getInstance()->buildDrawList();
        const double listMs = ms(Clock::now() - start);
        // Who goes first turns each frame, so the caches and other processes treat all alike.
        for (int k = 0; k < 3; ++k) {
            const int which = int((frame + k) % 3);
            const auto t0 = Clock::now();
            if (which == 0) drawGles(list);
            if (which == 1) drawSoftware(list);
            if (which == 2) drawCairo(list);
            times[which].push_back(listMs + ms(Clock::now() - t0));
        }
        ++frame;
        state.SetIterationTime(times[0].back() / 1e3);
        quads += double(list.size());
        calls += double(gles.stats().batches);
    }
    Result& r = g_results[screen == Screen::Play ? "play" : "completed"];
    r.gles = summarise(times[0]);
    r.software = summarise(times[1]);
    r.cairo = summarise(times[2]);
    r.quads = quads / double(std::max<long>(frame, 1));
    r.drawCalls = calls / double(std::max<long>(frame, 1));
    const char* names[3] = {"gles_", "software_", "cairo_"};
    const Figures* figures[3] = {&r.gles, &r.software, &r.cairo};
    for (int k = 0; k < 3; ++k) {
        state.counters[std::string(names[k]) + "p50_ms"] = figures[k]->p50;
        state.counters[std::string(names[k]) + "p90_ms"] = figures[k]->p90;
        state.counters[std::string(names[k]) + "p99_ms"] = figures[k]->p99;
    }
    state.counters["quads"] = r.quads;
    state.counters["draw_calls"] = r.drawCalls;
    session.shutdown();
}

int timedFrames() {
    const char* text = std::getenv("SPOTDIFF_BENCH_FRAMES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 600;
}

}  // namespace

int main(int argc, char** argv) {
    for (Screen s : {Screen::Play, Screen::Completed}) {
        const std::string name =
            std::string("BM_GlesScreenFrame/") + (s == Screen::Play ? "play" : "completed");
        benchmark::RegisterBenchmark(name.c_str(), BM_GlesScreenFrame, s)
            ->Iterations(timedFrames())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_results.empty()) return 0;
    std::printf("\nFrame time, ms p50 / p90 / p99 (GL ES 2 on %s):\n", g_glRenderer.c_str());
    std::printf("| screen | quads | GL draw calls | GL ES 2 | software | cairo |\n");
    std::printf("|---|---:|---:|---|---|---|\n");
    for (const char* screen : {"play", "completed"}) {
        auto it = g_results.find(screen);
        if (it == g_results.end()) continue;
        const Result& r = it->second;
        std::printf(
            "| %s | %.0f | %.0f | %.2f / %.2f / %.2f | %.2f / %.2f / %.2f | %.2f / %.2f / "
            "%.2f |\n",
            screen, r.quads, r.drawCalls, r.gles.p50, r.gles.p90, r.gles.p99, r.software.p50,
            r.software.p90, r.software.p99, r.cairo.p50, r.cairo.p90, r.cairo.p99);
    }
    return 0;
}
