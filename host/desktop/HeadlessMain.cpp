#include "host/desktop/HeadlessMain.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "jni/HeadlessRunner.h"  // the JVM launcher calls this same function

namespace {

// "frames N: worst X ms (frame K), then ...; p99 P ms, median M ms"
void reportFrameTimes(const std::vector<double>& times) {
    std::vector<std::size_t> order(times.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return times[a] > times[b] || (times[a] == times[b] && a < b);
    });
    std::vector<double> sorted(times);
    std::sort(sorted.begin(), sorted.end());
    std::fprintf(stderr, "frames %zu: worst %.2f ms (frame %zu)", times.size(), times[order[0]],
                 order[0] + 1);
    for (std::size_t i = 1; i < std::min<std::size_t>(5, order.size()); ++i)
        std::fprintf(stderr, ", %.2f (frame %zu)", times[order[i]], order[i] + 1);
    std::fprintf(stderr, "; p99 %.2f ms, median %.2f ms\n", sorted[sorted.size() * 99 / 100],
                 sorted[sorted.size() / 2]);
}

}  // namespace

int runHeadlessMain(int argc, char** argv) {
    using namespace spotdiff;
    int status = 0;
    std::optional<Options> options = parseOptionsOrExit(argc, argv, status);
    if (!options) return status;
    ScriptParseResult script;
    if (int failed = loadScript(options->script, script)) return failed;
    Session session(*options, false);
    if (!session.launch()) {
        std::fprintf(stderr, "spotdiff: the game did not start\n");
        return 1;
    }
    HeadlessRunner runner(session);
    // SPOTDIFF_TIMING (bench/measure.py): "1" reports each screenshot's time; "frames" also
    // draws every frame in software as a window would (painting only what changed since the
    // frame before), and reports the slowest frames. On
    // standard error, not in the engine's log, so dumps stay the same.
    const char* timingVariable = std::getenv("SPOTDIFF_TIMING");
    const std::string timing = timingVariable ? timingVariable : "";
    runner.setReportScreenshotTimes(timing == "1" || timing == "frames");
    std::vector<double> frameTimes;
    std::unique_ptr<engine::SoftwareRenderer> renderer;
    if (timing == "frames") {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        renderer = std::make_unique<engine::SoftwareRenderer>(int(win.width), int(win.height));
        runner.setFrameHook([&renderer] {
            renderer->drawFrame(engine::Director::getInstance()->buildDrawList(), {0, 0, 0, 255});
        });
        runner.setFrameTimeHook([&frameTimes](double ms) { frameTimes.push_back(ms); });
    }
    status = runner.run(script.commands);
    if (!frameTimes.empty()) reportFrameTimes(frameTimes);
    session.shutdown();
    return status;
}
