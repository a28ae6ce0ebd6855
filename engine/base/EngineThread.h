// The engine thread: the one thread that steps frames and runs the game, and the only one
// that may make the calls the headers mark "engine thread only". The running engine claims
// the thread that builds it. Debug builds check those calls with one compare of thread ids,
// so a call from the wrong thread stops a test at once instead of racing; release builds
// check nothing.
#pragma once

#include <thread>

namespace engine {

class EngineThread {
  public:
    // Makes the calling thread the engine thread (engine::Engine, as it is built); returns the
    // engine thread before, for release().
    static std::thread::id claim();
    // Gives the engine thread back to what it was before the claim (engine::Engine, as it is
    // destroyed).
    static void release(std::thread::id before);
    // The host moved the running engine to the calling thread (a phone's activity made again
    // brings a new view with a new render thread); the thread before makes no engine call
    // after this. No-op while none is claimed.
    static void handOver();
    // Whether the calling thread is the engine thread; true while none is claimed.
    static bool isCurrent();

#ifdef NDEBUG
    static void check(const char*) {}
#else
    // Stops the program with a message naming `call` when it runs off the engine thread.
    static void check(const char* call) {
        if (!isCurrent()) failOffThread(call);
    }
#endif

  private:
    [[noreturn]] static void failOffThread(const char* call);
};

}  // namespace engine
