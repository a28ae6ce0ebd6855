// Puts the key-value store's file text on disk, atomically, either at once on
// the calling thread or on a writer thread of its own. Only the newest text
// matters: a text handed over while an older one still waits replaces it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class StoreWriter {
  public:
    StoreWriter(std::string path, bool background);
    // Finishes the write in progress and the one waiting, then stops the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands over the file text of content generation generation (increasing).
    // Background: returns at once. Otherwise: returns after the write.
    void submit(std::uint64_t generation, std::string text);
    // Blocks until every text handed over has been written or has failed.
    void waitIdle();

    // Generation of the newest text known to be on disk (0 before any write).
    std::uint64_t writtenGeneration() const;
    std::uint64_t writesCompleted() const;
    bool lastWriteFailed() const;

  private:
    void run();
    void writeNow(std::uint64_t generation, const std::string& text);

    const std::string path_;
    const bool background_;
    mutable std::mutex mutex_;
    std::mutex fileMutex_;  // one writer of the file at a time
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool hasPending_ = false;
    std::uint64_t pendingGeneration_ = 0;
    std::string pendingText_;
    bool busy_ = false;
    bool stop_ = false;
    std::uint64_t written_ = 0;
    std::uint64_t completed_ = 0;
    bool failed_ = false;
    bool failureReported_ = false;
    std::thread thread_;
};

}  // namespace engine
