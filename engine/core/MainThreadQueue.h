// Functions handed over from other threads (the phone host calls us on its own
// thread) to run on the engine thread at the start of the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // Any thread. The function runs once, on the engine thread, in the order posted.
    void post(std::function<void()> fn);
    // Engine thread: runs everything posted so far; functions posted meanwhile wait a frame.
    // Returns how many ran.
    std::size_t runPending();
    // Any thread. Drops what has not run yet.
    void clear();
    std::size_t pendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
