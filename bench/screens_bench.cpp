// The software frame time of every screen of the game, built for real from the
// game's classes over the real resource pack: the title screen, its language
// popup, level selection, the play screen, and the pause, level completed and
// level failed popups over it, and the play screen zoomed 2.5x while two fingers pan it
// ("play_panning"). Each screen is reached as the game reaches it,
// left to settle (slide-ins and drops over), then played on frame by frame: one
// frame of 1/60 s (not timed), then the timed part, which builds the draw list
// and draws it on a cleared 1024 x 768 target. Every frame's list is drawn by our
// software renderer and by cairo (bench/CairoDraw.h), in turns; a memcpy of one
// 1024 x 768 ARGB frame is the floor, timed twice: in a hot loop of its own
// (BM_FrameCopy) and in place, taking its turn among the frames it divides (copy_). A
// third renderer draws the frames as the game
// does, one after another with drawFrame(), which paints only what changed: the
// steady frames.
//
// Each screen's benchmark reports median, p90 and p99 of the per-frame wall time
// (p50_ms, p90_ms, p99_ms for ours drawing every frame whole, cairo_p50_ms, ... for
// cairo, steady_p50_ms, ... for the steady frames; cpu_, cairo_cpu_ and steady_cpu_ for
// the thread's CPU time, which leaves out time lost to other processes), the draw list's
// own share (list_) and the steady frames' mean share of the target painted
// (steady_repainted). After the run a table gives them per screen with the ratios to cairo
// and to the frame copy. Every steady frame is checked against the whole one, byte for byte.
//
// SPOTDIFF_BENCH_SAVE=DIR writes, per screen, the last frame from both renderers, the
// per-frame times and the draw list with each quad's draw time there.
// SPOTDIFF_BENCH_FRAMES=N times N frames per screen (default 1200).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>  // clock_gettime: thread CPU time
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>  // getpid: one writable folder per run

#include "bench/FrameCopy.h"
#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/HUDLayer.h"
#include "Classes/Level_Selection.h"
#include "Classes/Main_Screen.h"
#include "Classes/PlayArea.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/gameConfig.h"
#include "bench/WholeFrame.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/Scene.h"
#include "host/desktop/DesktopHost.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kTimedFrames = 1200;  // 20 s of play per screen
constexpr int kWarmFrames = 5;      // drawn untimed first, as the previous frames would be

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest-rank percentile of sorted samples, p in (0, 1].
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t rank = size_t(std::ceil(p * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

struct Figures {
    double p50 = 0, p90 = 0, p99 = 0, mean = 0;
};

Figures summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    Figures f;
    f.p50 = percentile(samples, 0.50);
    f.p90 = percentile(samples, 0.90);
    f.p99 = percentile(samples, 0.99);
    for (double s : samples) f.mean += s / double(samples.size());
    return f;
}

void report(benchmark::State& state, const std::vector<double>& samples, const char* prefix = "") {
    Figures f = summarise(samples);
    std::string p = prefix;
    state.counters[p + "p50_ms"] = f.p50;
    state.counters[p + "p90_ms"] = f.p90;
    state.counters[p + "p99_ms"] = f.p99;
    state.counters[p + "mean_ms"] = f.mean;
}

// The engine started as the desktop host starts it (host/desktop/Session.cpp), with a
// fresh writable folder, then the game's launch, which runs the title screen.
class Game {
  public:
    Game() {
        dir_ = std::filesystem::temp_directory_path() /
               ("spotdiff-screens-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        Log::setEchoToStderr(false);
        Log::clear();
        EngineSetup setup;
        setup.resourceRoot = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources";
        setup.writablePath = dir_.string();
        setup.seed = 1;
        setup.languageCode = "en";
        setup.posted = Director::Posted::Drop;
        engine_ = std::make_unique<Engine>(std::move(setup));
        spotdiff::DesktopHost::install();
        resetGlobalVariables();
        gameConfig::reset();
        clearMultiLanguageCache();
        AppDelegate::setFirstSceneFactory(nullptr);
        app_ = std::make_unique<AppDelegate>();
        app_->initGLContextAttrs();
        app_->applicationDidFinishLaunching();
    }
    ~Game() {
        engine_.reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // One frame as the host runs it (mainLoop ends the frame with the store's write).
    static void step() {
        Director::getInstance()->mainLoop(kFrame);
        AudioEngine::getInstance().update(kFrame);
    }
    static void advance(double seconds) {
        for (int i = 0, n = int(std::ceil(seconds * 60 - 1e-9)); i < n; ++i) step();
    }
    // A tap at a design point, as the headless runner delivers it.
    static void tap(Vec2 at) {
        Director* d = Director::getInstance();
        Vec2 p = d->convertToUI(at);
        d->touchBegan(p.x, p.y);
        step();
        d->touchEnded(p.x, p.y);
        step();
    }
    // The scene replaced at once, as a menu does it without a transition.
    static void show(Scene* scene) {
        Director::getInstance()->replaceScene(scene);
        step();
    }
    static PlayArea* startLevel(int level) {
        whichLevel = level;
        show(PlayArea::scene());
        return PlayArea::running();
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<AppDelegate> app_;
};

enum class Screen { Title, Language, LevelSelection, Play, PlayPanning, Pause, Completed, Failed };

const char* screenName(Screen s) {
    switch (s) {
        case Screen::Title:
            return "title";
        case Screen::Language:
            return "language";
        case Screen::LevelSelection:
            return "level_selection";
        case Screen::Play:
            return "play";
        case Screen::PlayPanning:
            return "play_panning";
        case Screen::Pause:
            return "pause";
        case Screen::Completed:
            return "completed";
        case Screen::Failed:
            return "failed";
    }
    return "?";
}

// The play screen zoomed 2.5x (where the pack zooms) and panned by two fingers that stay down
// and move a little every frame, round and round, as a player looking over the picture would.
// frame -1 puts them down and spreads them; later frames move them.
void panFingers(long frame) {
    Director* d = Director::getInstance();
    const float cx = 241, cy = 381;
    auto put = [&](float x, float y, float gap, bool down) {
        for (int i = 0; i < 2; ++i) {
            const Vec2 p = d->convertToUI({x + (i == 0 ? -gap : gap) / 2, y});
            if (down)
                d->touchBegan(p.x, p.y, i + 1);
            else
                d->touchMoved(p.x, p.y, i + 1);
        }
    };
    if (frame < 0) {
        put(cx, cy, 100, true);
        Game::step();
        for (int i = 1; i <= 20; ++i) {
            put(cx, cy, 100.0f + 7.5f * float(i), false);
            Game::step();
        }
        return;
    }
    const float a = float(frame) * 0.05f;
    put(cx + 120.0f * std::cos(a), cy + 120.0f * std::sin(a), 250, false);
}

// Reaches `screen` the way the game does and lets it settle. False if the game did not get
// there (the benchmark is then skipped with an error).
bool reach(Screen screen) {
    switch (screen) {
        case Screen::Title:
            Game::advance(4.0);
            return true;
        case Screen::Language:
            Game::advance(3.0);  // the title's taps are on after 2.7 s
            Game::tap(Main_Screen::kLanguageButtonPos);
            Game::advance(2.0);
            return true;
        case Screen::LevelSelection:
            Game::show(Level_Selection::scene());
            Game::advance(3.0);
            return true;
        default:
            break;
    }
    PlayArea* play = Game::startLevel(1);
    if (!play) return false;
    Game::advance(3.0);  // intro prompt over, taps on at 2.2 s
    switch (screen) {
        case Screen::PlayPanning:
            panFingers(-1);  // two fingers down, spread to 2.5x
            break;
        case Screen::Pause:
            play->OpenPause();
            break;
        case Screen::Completed:
            play->SkipLevel();
            break;  // the popup opens 2.0 s later
        case Screen::Failed:
            Game::advance(100.0);
            break;  // the clock runs out
        default:
            break;
    }
    Game::advance(screen == Screen::Completed ? 3.5 : 1.5);
    return true;
}

struct Result {
    Figures software, cairo, softwareCpu, cairoCpu, list, steady;
    double quads = 0;
};
std::map<std::string, Result> g_results;
Figures g_copy;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void writeTimes(const std::string& base, const std::vector<double>& times) {
    if (std::FILE* out = std::fopen((base + "_times.txt").c_str(), "w")) {
        for (double t : times) std::fprintf(out, "%.4f\n", t);
        std::fclose(out);
    }
}

void saveIfAsked(const Image& image, const std::string& name) {
    const char* dir = std::getenv("SPOTDIFF_BENCH_SAVE");
    if (dir && !image.savePngInFolder(dir, name))
        std::fprintf(stderr, "SPOTDIFF_BENCH_SAVE: cannot write %s into %s\n",
                     std::string(name).c_str(), dir);
}

// SPOTDIFF_BENCH_SAVE=DIR also writes the screen's last draw list there, one quad a line in
// drawing order: its software draw time (microseconds, median of repeated draws over the frame
// as it stands at that point), texture name and size, quad size, transform, colour, blend.
void saveListIfAsked(const DrawList& list, const std::string& name) {
    const char* dir = std::getenv("SPOTDIFF_BENCH_SAVE");
    if (!dir) return;
    std::FILE* out = std::fopen((std::string(dir) + "/" + name).c_str(), "w");
    if (!out) return;
    SoftwareRenderer renderer(kWidth, kHeight);
    renderer.clear({0, 0, 0, 255});
    for (const DrawQuad& q : list) {
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            auto start = Clock::now();
            renderer.draw(q);
            times.push_back(ms(Clock::now() - start) * 1000);
        }
        const AffineTransform& t = q.transform;
        std::fprintf(out,
                     "%8.1f us  %s %dx%d size %.1fx%.1f m [%.3f %.3f %.3f %.3f %.1f %.1f] rgba %d "
                     "%d %d %d%s\n",
                     summarise(times).p50, q.texture ? q.texture->name().c_str() : "(solid)",
                     q.texture ? q.texture->width() : 0, q.texture ? q.texture->height() : 0,
                     q.size.width, q.size.height, t.a, t.b, t.c, t.d, t.tx, t.ty, q.color.r,
                     q.color.g, q.color.b, q.color.a,
                     q.blend == BlendMode::Additive ? " additive" : "");
    }
    std::fclose(out);
}

// Both renderers draw every frame's list, in turns (software first on even frames, cairo
// first on odd ones), so that load from other processes and the caches treat them alike. Each
// one's time includes building the draw list. The benchmark's own time is the software one.
void BM_ScreenFrame(benchmark::State& state, Screen screen) {
    Game game;
    if (!reach(screen)) {
        state.SkipWithError("the game did not reach the screen");
        return;
    }
    SoftwareRenderer software(kWidth, kHeight), steady(kWidth, kHeight);
    bench::CairoDraw cairo(kWidth, kHeight);
    auto drawSoftware = [&](const DrawList& list) { bench::drawWhole(software, list); };
    auto drawSteady = [&](const DrawList& list) {
        steady.drawFrame(list, {0, 0, 0, 255});
        benchmark::DoNotOptimize(steady.pixels());
        benchmark::ClobberMemory();
    };
    auto drawCairo = [&](const DrawList& list) { bench::drawWhole(cairo, list); };
    for (int i = 0; i < kWarmFrames; ++i) {
        if (screen == Screen::PlayPanning) panFingers(i);
        Game::step();
        DrawList list = Director::getInstance()->buildDrawList();
        drawSoftware(list);
        drawSteady(list);
        drawCairo(list);
    }
    std::vector<double> sw, ca, swCpu, caCpu, lists, st, stCpu, copies;
    bench::FramePair frames;
    double quads = 0, repainted = 0;
    long differing = 0;
    long frame = 0;
    for (auto _ : state) {
        if (screen == Screen::PlayPanning) panFingers(kWarmFrames + frame);
        Game::step();
        const double cpu0 = threadCpuMs();
        const auto start = Clock::now();
        DrawList list = Director::getInstance()->buildDrawList();
        const double listMs = ms(Clock::now() - start), listCpu = threadCpuMs() - cpu0;
        double swMs = 0, caMs = 0, swCpuMs = 0, caCpuMs = 0, stMs = 0, stCpuMs = 0;
        auto timed = [&](auto draw, double& wall, double& cpu) {
            const double c0 = threadCpuMs();
            const auto t0 = Clock::now();
            draw(list);
            wall = listMs + ms(Clock::now() - t0);
            cpu = listCpu + threadCpuMs() - c0;
        };
        // The frame copy takes its turn among them, so the floor is what a copy costs between
        // these frames (caches and load as they are there), not in a hot loop of its own.
        double cpMs = 0;
        auto drawCopy = [&](const DrawList&) { bench::copyOneFrame(frames); };
        auto copyTimed = [&] {
            const auto t0 = Clock::now();
            drawCopy(list);
            cpMs = ms(Clock::now() - t0);
        };
        switch (frame++ % 4) {
            case 0:
                timed(drawSoftware, swMs, swCpuMs);
                timed(drawSteady, stMs, stCpuMs);
                timed(drawCairo, caMs, caCpuMs);
                copyTimed();
                break;
            case 1:
                copyTimed();
                timed(drawCairo, caMs, caCpuMs);
                timed(drawSoftware, swMs, swCpuMs);
                timed(drawSteady, stMs, stCpuMs);
                break;
            case 2:
                timed(drawSteady, stMs, stCpuMs);
                copyTimed();
                timed(drawCairo, caMs, caCpuMs);
                timed(drawSoftware, swMs, swCpuMs);
                break;
            default:
                timed(drawCairo, caMs, caCpuMs);
                timed(drawSoftware, swMs, swCpuMs);
                copyTimed();
                timed(drawSteady, stMs, stCpuMs);
                break;
        }
        copies.push_back(cpMs);
        differing +=
            std::memcmp(steady.pixels(), software.pixels(), std::size_t(kWidth) * kHeight * 4) != 0;
        repainted += double(steady.stats().repainted) / (double(kWidth) * kHeight);
        st.push_back(stMs);
        stCpu.push_back(stCpuMs);
        state.SetIterationTime(swMs / 1e3);
        sw.push_back(swMs);
        ca.push_back(caMs);
        swCpu.push_back(swCpuMs);
        caCpu.push_back(caCpuMs);
        lists.push_back(listMs);
        quads += double(list.size());
    }
    if (cairo.status() != CAIRO_STATUS_SUCCESS) {
        state.SkipWithError(cairo_status_to_string(cairo.status()));
        return;
    }
    if (differing != 0) {
        state.SkipWithError("a steady frame differs from the same frame drawn whole");
        return;
    }
    report(state, sw);
    report(state, ca, "cairo_");
    report(state, swCpu, "cpu_");
    report(state, caCpu, "cairo_cpu_");
    report(state, lists, "list_");
    report(state, st, "steady_");
    report(state, stCpu, "steady_cpu_");
    report(state, copies, "copy_");
    state.counters["quads"] = quads / double(sw.size());
    state.counters["steady_repainted"] = repainted / double(sw.size());
    Result& r = g_results[screenName(screen)];
    r.software = summarise(sw);
    r.cairo = summarise(ca);
    r.softwareCpu = summarise(swCpu);
    r.cairoCpu = summarise(caCpu);
    r.list = summarise(lists);
    r.steady = summarise(st);
    r.quads = quads / double(sw.size());
    if (const char* dir = std::getenv("SPOTDIFF_BENCH_SAVE")) {
        const std::string base = std::string(dir) + "/" + screenName(screen);
        saveIfAsked(software.readImage(), std::string(screenName(screen)) + "_software.png");
        saveIfAsked(cairo.readImage(), std::string(screenName(screen)) + "_cairo.png");
        // Every frame's time in order (ms), to see drift or modes behind the percentiles.
        writeTimes(base + "_software", sw);
        writeTimes(base + "_cairo", ca);
        writeTimes(base + "_steady", st);
        saveListIfAsked(Director::getInstance()->buildDrawList(),
                        std::string(screenName(screen)) + "_drawlist.txt");
    }
}

void BM_FrameCopy(benchmark::State& state) {
    bench::FramePair frames;
    std::vector<double> samples;
    for (auto _ : state) {
        auto start = Clock::now();
        bench::copyOneFrame(frames);
        auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        samples.push_back(ms(end - start));
    }
    report(state, samples);
    g_copy = summarise(samples);
}

constexpr Screen kScreens[] = {Screen::Title,     Screen::Language,    Screen::LevelSelection,
                               Screen::Play,      Screen::PlayPanning, Screen::Pause,
                               Screen::Completed, Screen::Failed};

// SPOTDIFF_BENCH_FRAMES=N: N frames per screen instead of kTimedFrames (quick looks).
int timedFrames() {
    const char* text = std::getenv("SPOTDIFF_BENCH_FRAMES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kTimedFrames;
}

void registerAll() {
    for (Screen s : kScreens) {
        std::string name = std::string("BM_ScreenFrame/") + screenName(s);
        benchmark::RegisterBenchmark(name.c_str(), BM_ScreenFrame, s)
            ->Iterations(timedFrames())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy)
        ->Iterations(timedFrames())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void printTable() {
    if (g_results.empty()) return;
    std::printf(
        "\nPer-frame time, ms (draw list built and drawn, 1024 x 768); frame copy p50 "
        "%.3f ms\n",
        g_copy.p50);
    std::printf("%-16s %6s | %7s %7s %7s | %7s %7s %7s | %9s %9s %9s | %8s %8s | %7s %7s %9s\n",
                "screen", "quads", "sw p50", "sw p90", "sw p99", "ca p50", "ca p90", "ca p99",
                "sw/ca p50", "sw/ca p99", "sw/copy", "cpu sw99", "cpu ca99", "st p50", "st p99",
                "st/copy");
    for (Screen which : kScreens) {
        const std::string screen = screenName(which);
        if (!g_results.count(screen)) continue;
        const Result& r = g_results[screen];
        const Figures &s = r.software, &c = r.cairo;
        const double copy = g_copy.p50 > 0 ? g_copy.p50 : 1.0;
        std::printf(
            "%-16s %6.0f | %7.3f %7.3f %7.3f | %7.3f %7.3f %7.3f | %9.2f %9.2f %9.1f | "
            "%8.3f %8.3f | %7.3f %7.3f %4.1f %4.1f\n",
            screen.c_str(), r.quads, s.p50, s.p90, s.p99, c.p50, c.p90, c.p99, s.p50 / c.p50,
            s.p99 / c.p99, s.p50 / copy, r.softwareCpu.p99, r.cairoCpu.p99, r.steady.p50,
            r.steady.p99, r.steady.p50 / copy, r.steady.p99 / copy);
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
