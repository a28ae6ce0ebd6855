// Puts the key-value store's file on disk, atomically, either at once on the
// calling thread or in the background, at most once every kWriteInterval.
//
// In the background two threads share the work. The scheduler takes the newest
// text when a write is due (so a burst of frames costs one write) and hands it to
// the syncer, which writes the file and waits for the disk (fsync). A disk busy
// with someone else's writes can keep an fsync waiting for seconds; a kill then
// would lose everything since the last finished write. So when the syncer is
// still busy kSlowWrite after it was handed a text, or busy when the next one is
// due, the scheduler puts the newest text beside the file, unsynced
// (latestPath()): in the kernel's hands a kill cannot take it away, and a restart
// reads whichever of the two files holds the later save. The syncer takes the
// newest text the moment its write ends, and removes the unsynced copy once the
// file has caught up with it.
//
// Neither thread polls: with nothing to write both sleep until woken. The
// scheduler looks once more kWriteInterval after a write, so a game that saves
// every frame never pays on its frame for waking it.
//
// The writer also holds a lock on the folder (flock) for as long as it lives: a
// second copy of the game on the same folder finds it taken and is read-only, so
// it neither writes over the first copy's saves nor sweeps away its temporary
// files.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class StoreWriter {
  public:
    // The newest file text and the content generation it holds; called for each write, on
    // the scheduler thread (or the caller's, for writes at once), one call at a time.
    using Source = std::function<std::pair<std::uint64_t, std::string>()>;
    // How a written file reaches the disk: fsync by default. Tests stand a slow or stuck
    // disk in for it.
    using SyncFile = std::function<int(int fd)>;

    StoreWriter(std::string path, bool background, Source source, SyncFile sync = {});
    // Finishes the write in progress and the one waiting, then stops the threads.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Asks for content generation `generation` (increasing) to reach the disk.
    // Background: returns at once; the write starts when kWriteInterval has passed since
    // the last one, or at once with `urgent`. Otherwise: returns after the write.
    // A read-only writer ignores it.
    void submit(std::uint64_t generation, bool urgent = false);
    // Blocks until every text handed over has been written or has failed.
    void waitIdle();

    // Generation of the newest text known to be on disk (0 before any write).
    std::uint64_t writtenGeneration() const;
    std::uint64_t writesCompleted() const;
    bool lastWriteFailed() const;
    // Another running copy holds the folder: nothing is ever written.
    bool readOnly() const { return readOnly_.load(std::memory_order_relaxed); }

    // The unsynced copy of the newest text, beside the file.
    static std::string latestPath(const std::string& path) { return path + ".latest"; }

    static constexpr std::chrono::milliseconds kWriteInterval{200};
    static constexpr std::chrono::milliseconds kSlowWrite{25};

  private:
    void schedule();
    void sync();
    // Writes text to the file, synced; makes the folder again when it was removed.
    bool writeDurable(const std::string& text, std::uint64_t generation);
    void writeLatest(const std::string& text, std::uint64_t generation);
    bool startThreads(std::unique_lock<std::mutex>& lock);
    bool lockFolder();

    const std::string path_;
    const std::string folder_;
    const bool background_;
    const Source source_;
    const SyncFile syncFile_;
    int folderLock_ = -1;
    std::atomic<bool> readOnly_{false};

    mutable std::mutex mutex_;
    std::mutex fileMutex_;    // one durable write of the file at a time
    std::mutex latestMutex_;  // the unsynced copy: written by the scheduler, removed by the syncer
    std::condition_variable wakeScheduler_;
    std::condition_variable wakeSyncer_;
    std::condition_variable changed_;  // a write ended (waitIdle, the scheduler's slow-write watch)

    // The scheduler's side.
    bool hasPending_ = false;
    bool urgent_ = false;
    bool asleep_ = false;   // waiting without a timer: a submit must wake it
    bool looking_ = false;  // will look once more at nextWrite_ on its own
    bool scheduling_ = false;
    std::uint64_t pendingGeneration_ = 0;
    std::uint64_t takenGeneration_ = 0;
    std::chrono::steady_clock::time_point nextWrite_{};
    // The syncer's side: the newest text taken and not yet written.
    std::shared_ptr<const std::string> slot_;
    std::uint64_t slotGeneration_ = 0;
    std::uint64_t handed_ = 0;    // texts handed to the syncer, counted
    std::uint64_t finished_ = 0;  // the count up to which it has written them (or failed)
    bool syncing_ = false;
    // The unsynced copy may be there (the one a restart read is, until the first write),
    // holding this generation (0: an earlier run's).
    bool latestExists_ = true;
    std::uint64_t latestGeneration_ = 0;
    bool stopScheduler_ = false;
    bool stopSyncer_ = false;

    std::uint64_t written_ = 0;
    std::uint64_t completed_ = 0;
    std::atomic<bool> failed_{false};  // read by every frame that commits, without the lock
    bool failureReported_ = false;
    std::thread scheduler_;
    std::thread syncer_;
};

}  // namespace engine
