#include "engine/io/StoreWriter.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>     // open
#include <pthread.h>   // pthread_setname_np: the threads show by name in top and /proc
#include <sys/file.h>  // flock
#include <unistd.h>    // close, unlink

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// The store's threads show by name in top and /proc. A web page has no thread names (and, built
// without shared memory, no threads: the store writes inline there).
void nameThisThread(const char* name) {
#ifdef __EMSCRIPTEN__
    (void)name;
#else
    ::pthread_setname_np(::pthread_self(), name);
#endif
}

}  // namespace

StoreWriter::StoreWriter(std::string path, bool background, Source source, SyncFile sync)
    : path_(std::move(path)),
      folder_(AtomicFile::folderOf(path_)),
      background_(background),
      source_(std::move(source)),
      syncFile_(std::move(sync)) {
    readOnly_ = !lockFolder();
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopScheduler_ = true;
    }
    wakeScheduler_.notify_all();
    if (scheduler_.joinable()) scheduler_.join();  // hands over what was still waiting
    {
        std::lock_guard lock(mutex_);
        stopSyncer_ = true;
    }
    wakeSyncer_.notify_all();
    if (syncer_.joinable()) syncer_.join();
    if (folderLock_ >= 0) ::close(folderLock_);
}

bool StoreWriter::lockFolder() {
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // No folder yet: nobody can be using it; the lock is taken when a write makes it.
    if (folderLock_ < 0) return true;
    if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool taken = errno == EWOULDBLOCK;
    ::close(folderLock_);
    folderLock_ = -1;
    // A file system without locks leaves us where every copy was before there were any.
    return !taken;
}

void StoreWriter::submit(std::uint64_t generation, bool urgent) {
    if (readOnly()) return;
    if (background_) {
        std::unique_lock lock(mutex_);
        if (generation <= written_) return;
        if (hasPending_ && generation <= pendingGeneration_) {
            if (urgent && !urgent_) {
                urgent_ = true;
                lock.unlock();
                wakeScheduler_.notify_one();
            }
            return;
        }
        // Taken already and on its way to the disk (waitIdle waits for it).
        if (generation <= takenGeneration_ && !failed_) return;
        pendingGeneration_ = std::max(pendingGeneration_, generation);
        hasPending_ = true;
        urgent_ = urgent_ || urgent;
        // A scheduler on a timer finds this by itself when the write is due.
        const bool wake = asleep_ || urgent;
        if (startThreads(lock)) {
            lock.unlock();
            if (wake) wakeScheduler_.notify_one();
            return;
        }
        // No thread to be had: write on this one rather than lose the values.
        hasPending_ = false;
    }
    std::lock_guard fileLock(fileMutex_);
    auto [newest, text] = source_();
    writeDurable(text, newest);
}

bool StoreWriter::startThreads(std::unique_lock<std::mutex>& lock) {
    // Started on first use, so a store that is only read never owns a thread.
    if (scheduler_.joinable()) return true;
    try {
        syncer_ = std::thread([this] { sync(); });
    } catch (const std::system_error&) {
        return false;
    }
    try {
        scheduler_ = std::thread([this] { schedule(); });
    } catch (const std::system_error&) {
        stopSyncer_ = true;  // it has nothing to do yet
        lock.unlock();
        wakeSyncer_.notify_all();
        syncer_.join();
        lock.lock();
        stopSyncer_ = false;
        return false;
    }
    return true;
}

void StoreWriter::schedule() {
    nameThisThread("store-scheduler");
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!hasPending_) {
            if (stopScheduler_) return;
            if (looking_) {
                // The next change is likely a frame away: look for it when a write is due,
                // rather than have the frame that makes it wake us.
                wakeScheduler_.wait_until(lock, nextWrite_,
                                          [this] { return hasPending_ || stopScheduler_; });
                looking_ = false;
                continue;
            }
            asleep_ = true;
            wakeScheduler_.wait(lock, [this] { return hasPending_ || stopScheduler_; });
            asleep_ = false;
            continue;
        }
        if (!urgent_ && !stopScheduler_ && Clock::now() < nextWrite_) {
            wakeScheduler_.wait_until(lock, nextWrite_,
                                      [this] { return urgent_ || stopScheduler_; });
            continue;
        }
        const bool urgent = urgent_ || stopScheduler_;
        hasPending_ = urgent_ = false;
        if (pendingGeneration_ <= written_ ||
            (pendingGeneration_ <= takenGeneration_ && !failed_)) {
            changed_.notify_all();
            continue;
        }
        scheduling_ = true;
        lock.unlock();
        auto [taken, text] = source_();
        const std::uint64_t generation = taken;
        auto shared = std::make_shared<const std::string>(std::move(text));
        lock.lock();
        takenGeneration_ = std::max(takenGeneration_, generation);
        nextWrite_ = Clock::now() + kWriteInterval;
        looking_ = !urgent;  // after a pause or exit nothing more is likely to come
        const bool syncerBusy = syncing_;
        slot_ = shared;  // the syncer takes the newest the moment it is free
        slotGeneration_ = generation;
        const std::uint64_t handover = ++handed_;
        wakeSyncer_.notify_one();
        if (!syncerBusy) {
            changed_.wait_for(lock, kSlowWrite, [&] { return finished_ >= handover; });
        }
        if (finished_ < handover) {
            // The disk is slow: keep the newest state where a kill cannot take it.
            lock.unlock();
            writeLatest(*shared, generation);
            lock.lock();
        }
        scheduling_ = false;
        changed_.notify_all();
    }
}

void StoreWriter::sync() {
    nameThisThread("store-syncer");
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeSyncer_.wait(lock, [this] { return handed_ > finished_ || stopSyncer_; });
        if (handed_ == finished_) return;  // stopped with nothing left
        std::shared_ptr<const std::string> text = std::move(slot_);
        const std::uint64_t generation = slotGeneration_;
        const std::uint64_t handover = handed_;
        syncing_ = true;
        lock.unlock();
        {
            std::lock_guard fileLock(fileMutex_);
            writeDurable(*text, generation);
        }
        text.reset();
        lock.lock();
        syncing_ = false;
        finished_ = handover;
        changed_.notify_all();
    }
}

bool StoreWriter::writeDurable(const std::string& text, std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (generation <= written_) return true;  // a newer text is already on disk
    }
    std::string error;
    // 0600: the store is the player's own data.
    bool ok = AtomicFile::write(path_, text, error, 0600, true, syncFile_);
    if (!ok && !FileUtils::directoryExists(folder_) && FileUtils::createDirectories(folder_)) {
        // Someone removed the folder under the running game (a cleaner, the player), or it
        // was never made.
        Log::write("KeyValueStore: the folder '" + folder_ +
                   (folderLock_ >= 0 ? "' was removed while the game ran; made it again"
                                     : "' was missing; made it"));
        if (!lockFolder()) {
            Log::write("KeyValueStore: another running copy of the game took '" + folder_ +
                       "'; this copy saves nothing more");
            readOnly_ = true;
            return false;
        }
        ok = AtomicFile::write(path_, text, error, 0600, true, syncFile_);
    }
    bool report = false;
    {
        std::lock_guard latestLock(latestMutex_);
        if (ok && latestExists_ && latestGeneration_ <= generation) {
            // The synced file has caught up with the unsynced copy.
            ::unlink(latestPath(path_).c_str());
            latestExists_ = false;
            latestGeneration_ = 0;
        }
        std::lock_guard lock(mutex_);
        failed_ = !ok;
        if (ok) {
            written_ = std::max(written_, generation);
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
    return ok;
}

void StoreWriter::writeLatest(const std::string& text, std::uint64_t generation) {
    std::lock_guard latestLock(latestMutex_);
    {
        std::lock_guard lock(mutex_);
        if (generation <= written_) return;  // the synced file got there first
    }
    std::string error;
    // No sync: a kill leaves what the kernel holds; only a power cut can take it, and
    // then the synced file is the save. A failure costs nothing but this shortcut.
    if (AtomicFile::write(latestPath(path_), text, error, 0600, false)) {
        latestExists_ = true;
        latestGeneration_ = generation;
    }
}

void StoreWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    if (hasPending_ && !urgent_) {
        urgent_ = true;  // no need to wait for the interval: the caller waits
        wakeScheduler_.notify_one();
    }
    changed_.wait(
        lock, [this] { return !hasPending_ && !scheduling_ && !syncing_ && finished_ == handed_; });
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
    return failed_.load(std::memory_order_relaxed);
}

}  // namespace engine
