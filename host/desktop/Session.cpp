#include "host/desktop/Session.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Classes/AppDelegate.h"
#include "Classes/GlobalVariables.h"
#include "Classes/PlayArea.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/io/KeyValueStore.h"

#include "engine/audio/openal/OpenAlAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "host/desktop/DesktopHost.h"

namespace spotdiff {

// --- launch timing (bench/measure.py) ----------------------------------------------------------
// SPOTDIFF_TIMING=1: one line on standard error once the first frame has run, with the time since
// the session was set up and the monotonic clock (CLOCK_MONOTONIC, seconds), from which the
// caller tells the time since it started the process. Not in the engine's log, so dumps stay the
// same.
namespace {
// --audio-capture's file: RIFF WAVE, 16-bit stereo at the capture rate.
void writeCapture(const std::string& path, const std::vector<int16_t>& samples) {
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t data = uint32_t(samples.size() * 2);
    std::string head = "RIFF";
    le(head, 36 + data, 4);
    head += "WAVEfmt ";
    le(head, 16, 4);
    le(head, 1, 2);  // PCM
    le(head, 2, 2);  // stereo
    le(head, Session::kCaptureRate, 4);
    le(head, Session::kCaptureRate * 4, 4);
    le(head, 4, 2);
    le(head, 16, 2);
    head += "data";
    le(head, data, 4);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(samples.data(), 2, samples.size(), f) == samples.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) engine::Log::write("cannot write the audio capture '" + path + "'");
}

std::chrono::steady_clock::time_point sessionStart;
bool firstFrameReported = false;

void reportFirstFrame() {
    if (firstFrameReported) return;
    firstFrameReported = true;
    const char* timing = std::getenv("SPOTDIFF_TIMING");
    if (!timing || std::string(timing) != "1") return;
    const auto now = std::chrono::steady_clock::now();
    std::fputs(
        engine::formatC("first frame after %.1f ms (monotonic %.6f s)\n",
                        std::chrono::duration<double, std::milli>(now - sessionStart).count(),
                        std::chrono::duration<double>(now.time_since_epoch()).count())
            .c_str(),
        stderr);
}
}  // namespace
// --- end of launch timing ----------------------------------------------------------------------

std::string programFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string defaultResources() {
    const std::string folder = programFolder();
    std::string beside = folder + "/Resources";
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside;
    std::string installed = folder + "/" SPOTDIFF_INSTALLED_PACK;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return beside;  // missing either way: the failure names the build tree's place
}

Session::Session(const Options& options, bool withDevice) : options_(options) {
    using namespace engine;
    sessionStart = std::chrono::steady_clock::now();  // launch timing
    EngineSetup setup;
    setup.resourceRoot = options.resources.empty() ? defaultResources() : options.resources;
    setup.writablePath = options.writable;
    setup.seed = options.seed;
    setup.languageCode = options.language.empty() ? languageFromEnvironment() : options.language;
    if (withDevice) setup.audio = SdlAudioBackend::create();  // null without a sound device
    if (!withDevice && !options.audioCapture.empty()) {
        // A capture wants no device: OpenAL Soft then probes no sound server either.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        auto loopback = OpenAlAudioBackend::createLoopback(kCaptureRate);
        capture_ = loopback.get();
        setup.audio = std::move(loopback);
    }
    // Host callbacks made since the library was loaded wait for the launch, which runs them
    // before it builds the first scene (the setup keeps them by default).
    engine_ = std::make_unique<Engine>(std::move(setup));
    DesktopHost::install();
    app_ = std::make_unique<AppDelegate>();
    app_->initGLContextAttrs();
}

Session::~Session() {
    shutdown();
}

bool Session::launch() {
    // --level N: the launch runs level N's play scene where the title screen would be.
    if (options_.level > 0) {
        const int level = options_.level;
        AppDelegate::setFirstSceneFactory([level] {
            whichLevel = level;
            return PlayArea::scene();
        });
    }
    bool launched = app_->applicationDidFinishLaunching();
    AppDelegate::setFirstSceneFactory(nullptr);
    return launched;
}

void Session::step(double dt) {
    using namespace engine;
    Director::getInstance()->mainLoop(dt);
    AudioEngine::getInstance().update(dt);
    if (capture_) {
        // The frame's share of sound, right after the frame: a sound played in frame n starts
        // n frames into the file.
        const std::size_t frames = std::size_t(std::lround(dt * kCaptureRate));
        captured_.resize(captured_.size() + frames * 2);
        capture_->render(captured_.data() + captured_.size() - frames * 2, frames);
    }
    reportFirstFrame();  // launch timing
}

void Session::enterBackground() {
    app_->applicationDidEnterBackground();
    engine::KeyValueStore::suspend();
}

void Session::enterForeground() {
    app_->applicationWillEnterForeground();
}

void Session::shutdown() {
    if (down_) return;
    down_ = true;
    if (capture_) {
        writeCapture(options_.audioCapture, captured_);
        capture_ = nullptr;
    }
    engine_.reset();
    app_.reset();
}

}  // namespace spotdiff
