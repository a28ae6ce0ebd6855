#include "engine/io/StoreWriter.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

StoreWriter::StoreWriter(std::string path, bool background, Source source)
    : path_(std::move(path)), background_(background), source_(std::move(source)) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StoreWriter::submit(std::uint64_t generation, bool urgent) {
    if (background_) {
        std::unique_lock lock(mutex_);
        if (generation <= written_ || (hasPending_ && generation <= pendingGeneration_)) return;
        // A write that waits already will take the newest text when it starts, and a writer
        // that polls finds this one by itself.
        const bool wake = urgent || (!hasPending_ && !polling_);
        pendingGeneration_ = generation;
        hasPending_ = true;
        try {
            // Started on first use, so a store that is only read never owns a thread.
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            lock.unlock();
            if (wake) wake_.notify_one();
            return;
        } catch (const std::system_error&) {
            // No thread to be had: write on this one rather than lose the values.
            hasPending_ = false;
        }
    }
    writeNow();
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    int idlePolls = 0;
    for (;;) {
        const auto ready = [this] { return hasPending_ || stop_; };
        if (polling_) {
            if (!wake_.wait_for(lock, kPollInterval, ready)) {
                if (++idlePolls >= kIdlePolls) polling_ = false;  // quiet now: wait to be woken
                continue;
            }
        } else {
            wake_.wait(lock, ready);
        }
        idlePolls = 0;
        if (!hasPending_) break;  // stop_ with nothing left to write
        hasPending_ = false;
        // An earlier write may have carried this content already.
        if (pendingGeneration_ > written_) {
            busy_ = true;
            lock.unlock();
            writeNow();
            lock.lock();
            busy_ = false;
        }
        polling_ = true;  // the next write is likely a frame away
        if (!hasPending_) idle_.notify_all();
    }
}

void StoreWriter::writeNow() {
    std::lock_guard fileLock(fileMutex_);
    auto [generation, text] = source_();
    {
        std::lock_guard lock(mutex_);
        if (generation <= written_) return;  // a newer text is already on disk
    }
    std::string error;
    // 0600: the store is the player's own data.
    bool ok = AtomicFile::write(path_, text, error, 0600);
    bool report = false;
    {
        std::lock_guard lock(mutex_);
        failed_ = !ok;
        if (ok) {
            written_ = generation;
            ++completed_;
            failureReported_ = false;
        } else if (!failureReported_) {
            failureReported_ = report = true;  // once until a write succeeds again
        }
    }
    if (report) {
        Log::write("KeyValueStore: cannot save '" + path_ + "' (" + error +
                   "); the last saved file stays");
    }
}

void StoreWriter::waitIdle() {
    wake_.notify_all();  // a polling writer need not finish its interval first
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

std::uint64_t StoreWriter::writtenGeneration() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::uint64_t StoreWriter::writesCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

bool StoreWriter::lastWriteFailed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

}  // namespace engine
