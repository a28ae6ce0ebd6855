// Runs a parsed script against a session: time in exact frames of 1/60 s,
// input as a player would give it, dumps and screenshots on request.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/desktop/Script.h"
#include "host/desktop/Session.h"

namespace engine {
class Image;
}

namespace spotdiff {

class HeadlessRunner {
  public:
    // How the picture of the current frame is made (software by default; the
    // window host reads its own window instead).
    using Capture = std::function<bool(const std::string& path)>;
    // Called after every frame (the window host presents it).
    using FrameHook = std::function<void()>;

    explicit HeadlessRunner(Session& session) : session_(session) {}
    void setCapture(Capture capture) { capture_ = std::move(capture); }
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

    // Executes every command; returns the process exit status (0, or 1 when a
    // screenshot or dump could not be written).
    int run(const std::vector<ScriptCommand>& commands);
    // Ends the run after the frame in progress, as `quit` would (for a frame hook whose
    // window was closed): no further frame or command is played.
    void stop() { quit_ = true; }

    // Renders the running scene in software and saves it as an opaque PNG.
    static bool saveSoftwareScreenshot(const std::string& path);

  private:
    void frames(long count);
    bool execute(const ScriptCommand& c);

    Session& session_;
    Capture capture_;
    FrameHook frameHook_;
    bool quit_ = false;
};

}  // namespace spotdiff
