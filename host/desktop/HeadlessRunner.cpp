/*
 * Plays a parsed script against a session, one command at a time. run() hands each command to
 * execute(), which passes input to the Director in window pixels and then calls frames() so that
 * the engine acts on it. frames() is the one place that steps the session, and it also calls the
 * hooks and watches quit_, which both the quit command and stop() set. Screenshots and dumps show
 * the state left by the last frame played.
 */
#include "host/desktop/HeadlessRunner.h"

#include <algorithm>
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
    // A bare name such as "shot.png" or a file in the root such as "/shot.png" has no folder to
    // make; "out/a/shot.png" makes "out/a".
    if (slash == std::string::npos || slash == 0) return true;
    return engine::FileUtils::createDirectories(path.substr(0, slash));
}

// Something other than a regular file (or a link to one) is at path.
bool existsAsSomethingElse(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file passes. When nothing is there stat fails and
    // the answer is false, which lets a new file be written.
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

HeadlessRunner::HeadlessRunner(Session& session) : session_(session) {}

// Defined here because the header only declares SoftwareRenderer, and the unique_ptr needs the
// full type to delete it.
HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::saveSoftwareScreenshot(const std::string& path) {
    using namespace engine;
    Size win = Director::getInstance()->getWinSize();
    // The first screenshot, or a changed window size, makes a new renderer. Both sides are
    // compared as whole pixels, so a fractional window size does not by itself force a new one.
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
    // quit_ is tested before each frame, so a hook that calls stop() lets its own frame finish,
    // timing included, and no further one starts. A count of zero or less plays nothing.
    for (long i = 0; i < count && !quit_; ++i) {
        // The clock is read only when someone wants the time; the placeholder value is never used.
        const Clock::time_point start = frameTimeHook_ ? Clock::now() : Clock::time_point();
        session_.step();
        if (frameHook_) frameHook_();
        if (frameTimeHook_)
            frameTimeHook_(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

void HeadlessRunner::gesture(const ScriptCommand& c) {
    using namespace engine;
    Director* d = Director::getInstance();
    // The fingers' places at a fraction f of the way: side by side about a centre.
    auto fingers = [&](float f, Vec2 out[2]) {
        Vec2 centre{c.x, c.y};
        float gap = kDragFingerGap;
        if (c.op == ScriptOp::Pinch) {
            // For a pinch, x2 and y2 are the first and last gap, not a position: from 100 to 300,
            // halfway gives 200, so the fingers sit 100 to each side of a centre that stays still.
            gap = c.x2 + (c.y2 - c.x2) * f;
        } else {
            // For a drag the gap stays fixed and the centre moves in a straight line: from (100,
            // 200) to (300, 400), halfway is (200, 300).
            centre = {c.x + (c.x2 - c.x) * f, c.y + (c.y2 - c.y) * f};
        }
        // The gap is applied in design points and converted afterwards, so it scales with the
        // window as the positions do.
        out[0] = toWindow(centre.x - gap / 2, centre.y);
        out[1] = toWindow(centre.x + gap / 2, centre.y);
    };
    Vec2 p[2];
    fingers(0.0f, p);
    for (int i = 0; i < 2; ++i) d->touchBegan(p[i].x, p[i].y, kGestureFingers[i]);
    // The touch is seen at its starting place for a whole frame before any movement.
    frames(1);
    // At least one step, so even a gesture of no duration reaches its end. With 4 steps f is 0.25,
    // 0.5, 0.75 and then exactly 1.
    const long steps = std::max(1L, framesForSeconds(c.number));
    for (long s = 1; s <= steps && !quit_; ++s) {
        fingers(static_cast<float>(s) / static_cast<float>(steps), p);
        for (int i = 0; i < 2; ++i) d->touchMoved(p[i].x, p[i].y, kGestureFingers[i]);
        frames(1);
    }
    // p still holds the last places sent, so the fingers lift where they were even when the run
    // was stopped halfway. In that case the frame asked for below is not played.
    for (int i = 0; i < 2; ++i) d->touchEnded(p[i].x, p[i].y, kGestureFingers[i]);
    frames(1);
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
            // Press and release fall in separate frames, so the game can react to the press before
            // the finger lifts.
            frames(1);
            d->touchEnded(p.x, p.y);
            frames(1);
            break;
        }
        case ScriptOp::Down:
        case ScriptOp::Move:
        case ScriptOp::Up:
        case ScriptOp::Cancel: {
            // One event and one frame for each command. Nothing lifts the finger on its own: after
            // Down it stays down until the script sends Up or Cancel.
            Vec2 p = toWindow(c.x, c.y);
            if (c.op == ScriptOp::Down) d->touchBegan(p.x, p.y);
            if (c.op == ScriptOp::Move) d->touchMoved(p.x, p.y);
            if (c.op == ScriptOp::Up) d->touchEnded(p.x, p.y);
            if (c.op == ScriptOp::Cancel) d->touchCancelled(p.x, p.y);
            frames(1);
            break;
        }
        case ScriptOp::Key:
            // For this command count carries the key code, not a number of frames. Press and
            // release are both sent before the same frame, unlike a tap.
            d->keyPressed(static_cast<KeyCode>(c.count));
            d->keyReleased(static_cast<KeyCode>(c.count));
            frames(1);
            break;
        case ScriptOp::Pinch:
        case ScriptOp::Drag:
            gesture(c);
            break;
        case ScriptOp::Wheel: {
            Vec2 p = toWindow(c.x, c.y);
            d->mouseScrolled(p.x, p.y, static_cast<float>(c.number));
            frames(1);
            break;
        }
        case ScriptOp::KeyBack:
            d->keyPressed(KeyCode::Back);
            d->keyReleased(KeyCode::Back);
            frames(1);
            break;
        case ScriptOp::Background:
            // Unlike the input commands, this case and Foreground do not call frames().
            session_.enterBackground();
            break;
        case ScriptOp::Foreground:
            session_.enterForeground();
            break;
        case ScriptOp::Host:
            // An unknown name is only logged: the command still plays its frame and does not
            // change the exit status. A missing argument is passed as an empty string.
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
            // The reported time covers making the folders as well as drawing and saving the
            // picture. If the folders cannot be made, no capture is tried.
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
                // Flushed so that a program driving the script through a pipe gets the whole dump
                // before the next command runs.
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
        // A failed command does not end the script: later ones still run, and the status stays 1
        // even if they succeed. quit_ is never cleared, so after a quit another call to run()
        // plays nothing.
        if (!execute(c)) status = 1;
    }
    return status;
}

}  // namespace spotdiff
