// Functions handed over from other threads (the phone host calls us on its own
// thread) to run on the engine thread at the start of the next frame. Bounded: a
// host thread posting in a tight loop while the engine is stalled must not grow it
// without end, so past kMaxPending waiting functions, or kMaxPendingBytes of what
// they carry, new ones are dropped, with one log line until the engine has caught up.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // More than any host posts between two frames (a phone host posts a handful).
    static constexpr std::size_t kMaxPending = 100000;
    // Bytes the waiting functions may carry (their arguments, as the poster counts them).
    static constexpr std::size_t kMaxPendingBytes = std::size_t(16) << 20;

    // Any thread. The function runs once, on the engine thread, in the order posted;
    // false when it was dropped because kMaxPending functions, or kMaxPendingBytes with
    // this one's `bytes`, are already waiting.
    bool post(std::function<void()> fn, std::size_t bytes = 0);
    // Engine thread: runs everything posted so far; functions posted meanwhile wait a frame.
    // Returns how many ran.
    std::size_t runPending();
    // Any thread. Drops what has not run yet.
    void clear();
    std::size_t pendingCount() const;
    std::size_t pendingBytes() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::size_t pendingBytes_ = 0;
    std::size_t dropped_ = 0;  // since the queue was last full; 0: not full
};

}  // namespace engine
