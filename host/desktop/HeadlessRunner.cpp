#include "host/desktop/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include <sys/stat.h>  // stat: what is at a screenshot's name

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "host/desktop/Dump.h"
#include "jni/HostCallbacks.h"

namespace spotdiff {
namespace {

// Script positions are design points (y up); the engine takes window pixels.
engine::Vec2 toWindow(float x, float y) {
    return engine::Director::getInstance()->convertToUI({x, y});
}

// Folders named by the script's author, made the way mkdir -p would; false when they cannot be.
bool ensureParentFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    return engine::FileUtils::createDirectories(path.substr(0, slash));
}

// Something other than a regular file (or a link to one) is at path.
bool existsAsSomethingElse(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

HeadlessRunner::HeadlessRunner(Session& session) : session_(session) {}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::saveSoftwareScreenshot(const std::string& path) {
    using namespace engine;
    Size win = Director::getInstance()->getWinSize();
    if (!screenshotRenderer_ || screenshotRenderer_->width() != int(win.width) ||
        screenshotRenderer_->height() != int(win.height))
        screenshotRenderer_ = std::make_unique<SoftwareRenderer>(int(win.width), int(win.height));
    // The renderer is kept between screenshots, so a picture much like the last one only
    // paints what changed; the bytes are those of a whole redraw.
    SoftwareRenderer& renderer = *screenshotRenderer_;
    renderer.drawFrame(Director::getInstance()->buildDrawList(), {0, 0, 0, 255});
    return renderer.readImage().savePng(path, false);
}

void HeadlessRunner::frames(long count) {
    using Clock = std::chrono::steady_clock;
    for (long i = 0; i < count && !quit_; ++i) {
        const Clock::time_point start = frameTimeHook_ ? Clock::now() : Clock::time_point();
        session_.step();
        if (frameHook_) frameHook_();
        if (frameTimeHook_)
            frameTimeHook_(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

bool HeadlessRunner::execute(const ScriptCommand& c) {
    using namespace engine;
    Director* d = Director::getInstance();
    switch (c.op) {
        case ScriptOp::Wait:
            frames(framesForSeconds(c.number));
            break;
        case ScriptOp::Frames:
            frames(c.count);
            break;
        case ScriptOp::Tap: {
            Vec2 p = toWindow(c.x, c.y);
            d->touchBegan(p.x, p.y);
            frames(1);
            d->touchEnded(p.x, p.y);
            frames(1);
            break;
        }
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up:
        case ScriptOp::Cancel: {
            Vec2 p = toWindow(c.x, c.y);
            if (c.op == ScriptOp::Down) d->touchBegan(p.x, p.y);
            if (c.op == ScriptOp::Move) d->touchMoved(p.x, p.y);
            if (c.op == ScriptOp::Up) d->touchEnded(p.x, p.y);
            if (c.op == ScriptOp::Cancel) d->touchCancelled(p.x, p.y);
            frames(1);
            break;
        }
        case ScriptOp::KeyBack:
            d->keyPressed(KeyCode::Back);
            d->keyReleased(KeyCode::Back);
            frames(1);
            break;
        case ScriptOp::Background:
            session_.enterBackground();
            break;
        case ScriptOp::Foreground:
            session_.enterForeground();
            break;
        case ScriptOp::Host:
            if (!deliverHostCallback(c.text, c.argument.value_or(""))) {
                Log::write("host: unknown callback '" + c.text + "' (script line " +
                           std::to_string(c.line) + ")");
            }
            frames(1);  // the callback's effect runs at the start of this frame
            break;
        case ScriptOp::Screenshot: {
            // A device node, pipe or folder under that name is not ours to replace.
            if (existsAsSomethingElse(c.text)) {
                std::fprintf(stderr,
                             "spotdiff: could not write screenshot %s: not a regular file\n",
                             c.text.c_str());
                return false;
            }
            const auto start = std::chrono::steady_clock::now();
            // Both modes make the folders first: a window's capture writes where it is told.
            bool ok = ensureParentFolder(c.text) &&
                      (capture_ ? capture_(c.text) : saveSoftwareScreenshot(c.text));
            if (reportScreenshotTimes_) {
                std::fprintf(stderr, "screenshot %s: %.2f ms\n", c.text.c_str(),
                             std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
            }
            if (!ok) {
                std::fprintf(stderr, "spotdiff: could not write screenshot %s\n", c.text.c_str());
                return false;
            }
            break;
        }
        case ScriptOp::Dump: {
            std::string json = dumpState();
            if (c.text == "-") {
                std::fwrite(json.data(), 1, json.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            } else {
                bool written = ensureParentFolder(c.text);
                if (written) {
                    std::ofstream out(c.text, std::ios::binary);
                    out << json << '\n';
                    written = bool(out);
                }
                if (!written) {
                    std::fprintf(stderr, "spotdiff: could not write dump %s\n", c.text.c_str());
                    return false;
                }
            }
            break;
        }
        case ScriptOp::Quit:
            quit_ = true;
            break;
    }
    return true;
}

int HeadlessRunner::run(const std::vector<ScriptCommand>& commands) {
    int status = 0;
    for (const ScriptCommand& c : commands) {
        if (quit_) break;
        if (!execute(c)) status = 1;
    }
    return status;
}

}  // namespace spotdiff
