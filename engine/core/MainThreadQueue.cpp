#include "engine/core/MainThreadQueue.h"

#include "engine/base/Log.h"

namespace engine {

bool MainThreadQueue::post(std::function<void()> fn, std::size_t bytes) {
    if (!fn) return false;
    std::size_t waiting = 0, waitingBytes = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.size() < kMaxPending && bytes <= kMaxPendingBytes - pendingBytes_) {
            pending_.push_back(std::move(fn));
            pendingBytes_ += bytes;
            return true;
        }
        if (dropped_++ > 0) return false;  // said once until the engine catches up
        waiting = pending_.size();
        waitingBytes = pendingBytes_;
    }
    Log::format(
        "MainThreadQueue: %zu functions (%zu bytes) are waiting for the engine thread; "
        "dropping what is posted until it catches up",
        waiting, waitingBytes);
    return false;
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
        pendingBytes_ = 0;
        dropped_ = 0;  // caught up: a new flood is said again
    }
    // Run outside the lock: a function may post again (it then runs next frame).
    for (auto& fn : batch) fn();
    return batch.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    pendingBytes_ = 0;
    dropped_ = 0;
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

std::size_t MainThreadQueue::pendingBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pendingBytes_;
}

}  // namespace engine
