#include "host/desktop/HeadlessMain.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"

#include "host/desktop/FrameTimes.h"
#include "host/desktop/HeadlessRunner.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "jni/HeadlessRunner.h"  // the JVM launcher calls this same function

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
    // With SPOTDIFF_TIMING, the run's own wall time (launch and exit left out) and what each
    // thread ran meanwhile (bench/measure.py's in-process runner figure).
    const std::vector<ThreadTime> before =
        timing.empty() ? std::vector<ThreadTime>() : threadTimes();
    const auto start = std::chrono::steady_clock::now();
    const uint64_t firstFrame = engine::Director::getInstance()->getTotalFrames();
    status = runner.run(script.commands);
    if (!timing.empty())
        reportRun(
            long(engine::Director::getInstance()->getTotalFrames() - firstFrame),
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count(),
            before);
    if (!frameTimes.empty()) reportFrameTimes(frameTimes);
    session.shutdown();
    return status;
}
