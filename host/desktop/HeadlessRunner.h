// Runs a parsed script against a session: time in exact frames of 1/60 s,
// input as a player would give it, dumps and screenshots on request.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace engine {
class Image;
class SoftwareRenderer;
}  // namespace engine

namespace spotdiff {

class HeadlessRunner {
  public:
    // How the picture of the current frame is made (software by default; the
    // window host reads its own window instead).
    using Capture = std::function<bool(const std::string& path)>;
    // Called after every frame (the window host presents it).
    using FrameHook = std::function<void()>;
    // Told, after every frame, the wall time in ms the frame took on this thread: the
    // engine's step and the frame hook (bench/measure.py's worst-frame figure).
    using FrameTimeHook = std::function<void(double ms)>;

    explicit HeadlessRunner(Session& session);
    ~HeadlessRunner();
    void setCapture(Capture capture) { capture_ = std::move(capture); }
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    void setFrameTimeHook(FrameTimeHook hook) { frameTimeHook_ = std::move(hook); }
    // With it on, each screenshot's wall time goes to standard error (SPOTDIFF_TIMING=1).
    void setReportScreenshotTimes(bool on) { reportScreenshotTimes_ = on; }

    // Executes every command; returns the process exit status (0, or 1 when a
    // screenshot or dump could not be written).
    int run(const std::vector<ScriptCommand>& commands);
    // Ends the run after the frame in progress, as `quit` would (for a frame hook whose
    // window was closed): no further frame or command is played.
    void stop() { quit_ = true; }

    // Renders the running scene in software and saves it as an opaque PNG. The renderer is
    // kept from one screenshot to the next, with what it learnt about each picture.
    bool saveSoftwareScreenshot(const std::string& path);

  private:
    void frames(long count);
    // A pinch or a two-finger drag: both fingers down, moved a frame at a time, lifted.
    void gesture(const ScriptCommand& c);
    bool execute(const ScriptCommand& c);

    Session& session_;
    Capture capture_;
    FrameHook frameHook_;
    FrameTimeHook frameTimeHook_;
    bool reportScreenshotTimes_ = false;
    std::unique_ptr<engine::SoftwareRenderer> screenshotRenderer_;
    bool quit_ = false;
};

}  // namespace spotdiff
