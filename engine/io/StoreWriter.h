// Puts the key-value store's file on disk, atomically, either at once on the
// calling thread or on a writer thread of its own. The text is asked for when
// the write starts, so it is always the newest, and asking for a write while one
// already waits costs no wake-up: the waiting one will carry the newer content.
// After a write the thread keeps looking for the next one on a short timer for a
// while, so a game that saves every frame never pays for waking it (on a virtual
// machine a wake-up costs the frame tens of microseconds); once quiet it sleeps
// until woken.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace engine {

class StoreWriter {
  public:
    // The newest file text and the content generation it holds; called for each write, on
    // the writer thread (or the caller's, for writes at once), one call at a time.
    using Source = std::function<std::pair<std::uint64_t, std::string>()>;

    StoreWriter(std::string path, bool background, Source source);
    // Finishes the write in progress and the one waiting, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Asks for content generation `generation` (increasing) to reach the disk.
    // Background: returns at once; the writer starts within kPollInterval, or at once with
    // `urgent`. Otherwise: returns after the write.
    void submit(std::uint64_t generation, bool urgent = false);
    // Blocks until every text handed over has been written or has failed.
    void waitIdle();

    // Generation of the newest text known to be on disk (0 before any write).
    std::uint64_t writtenGeneration() const;
    std::uint64_t writesCompleted() const;
    bool lastWriteFailed() const;

    static constexpr std::chrono::milliseconds kPollInterval{8};
    static constexpr int kIdlePolls = 125;  // about a second without writes, then sleep

  private:
    void run();
    void writeNow();

    const std::string path_;
    const bool background_;
    const Source source_;
    mutable std::mutex mutex_;
    std::mutex fileMutex_;  // one writer of the file at a time
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool hasPending_ = false;
    std::uint64_t pendingGeneration_ = 0;
    bool busy_ = false;
    bool polling_ = false;  // the writer looks for work on its own timer
    bool stop_ = false;
    std::uint64_t written_ = 0;
    std::uint64_t completed_ = 0;
    bool failed_ = false;
    bool failureReported_ = false;
    std::thread thread_;
};

}  // namespace engine
