// One run of the game inside a desktop host: sets the engine up from the
// options (pack, writable folder, language, seed), launches the game, steps
// frames and shuts everything down cleanly with the store written.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/desktop/Options.h"

class AppDelegate;
namespace engine {
class OpenAlAudioBackend;
class Engine;
}  // namespace engine

namespace spotdiff {

class Session {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kCaptureRate = 44100;

    // `withDevice` picks the SDL audio backend (window mode); otherwise silent.
    Session(const Options& options, bool withDevice);
    ~Session();

    // The game's launch; false when it refused to start.
    bool launch();
    // One frame of `dt` seconds: engine, audio, end-of-frame store commit.
    void step(double dt = kFrameSeconds);
    void enterBackground();
    void enterForeground();
    // Ends the scene and the engine (the store written); safe to call twice.
    void shutdown();

  private:
    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<AppDelegate> app_;
    bool down_ = false;
    // --audio-capture: the loopback backend (the audio engine owns it) and what it mixed.
    engine::OpenAlAudioBackend* capture_ = nullptr;
    std::vector<int16_t> captured_;
};

// The folder of the running program (for the pack beside it), "" if unknown.
std::string programFolder();
// Where the program finds its pack unless told: "Resources" beside it (a build tree), else
// where an installed program's pack lives, "../share/spotdiff" from its folder.
std::string defaultResources();

}  // namespace spotdiff
