#include "engine/core/MainThreadQueue.h"

#include "engine/base/Log.h"

namespace engine {

bool MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.size() < kMaxPending) {
            pending_.push_back(std::move(fn));
            return true;
        }
        if (dropped_++ > 0) return false;  // said once until the engine catches up
    }
    Log::format(
        "MainThreadQueue: %zu functions are waiting for the engine thread; dropping "
        "what is posted until it catches up",
        kMaxPending);
    return false;
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
        dropped_ = 0;  // caught up: a new flood is said again
    }
    // Run outside the lock: a function may post again (it then runs next frame).
    for (auto& fn : batch) fn();
    return batch.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    dropped_ = 0;
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

}  // namespace engine
