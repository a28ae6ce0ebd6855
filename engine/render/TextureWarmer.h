// Decodes picture files on worker threads ahead of need, so a screen's first visit
// does not wait for its pictures. Only the decoding moves off the engine thread: the
// texture itself is made when the cache is asked for it, so texture ids, counts and
// log lines stay as they were. What waits decoded is bounded: a plan names the
// pictures wanted now and the bytes they may take; pictures a new plan leaves out are
// dropped, and one that would pass the bytes (or Image::kMaxDecodedBytes, read from
// its header) is not decoded here at all. A picture asked for while a worker decodes
// it is waited for; one not decoded is left to the caller. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureWarmer {
  public:
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;  // premultiplied a8r8g8b8, rows top-down
    };

    // Up to `threads` workers, started with the first plan.
    explicit TextureWarmer(int threads);
    // Drops what waits, finishes what is being decoded, stops the workers.
    ~TextureWarmer();
    TextureWarmer(const TextureWarmer&) = delete;
    TextureWarmer& operator=(const TextureWarmer&) = delete;

    // The picture files (full paths) to have decoded, first come first decoded, in at most
    // `budgetBytes` of pixels waiting to be taken (width * height * 4 each). Replaces the
    // last plan: what it named and this one does not is dropped, decoded or not; what both
    // name is kept (decoded once).
    void plan(const std::vector<std::string>& paths, std::size_t budgetBytes);
    // The decoded picture for `path`, handed over once (waiting while a worker is at it), or
    // nothing: not planned, not decoded yet, left out for the budget, or undecodable (the
    // caller then loads it itself, and reports a failure as it would have).
    std::optional<Decoded> take(const std::string& path);
    // Forgets everything planned or decoded; waits for the pictures being decoded.
    void clear();
    // Tests: waits until nothing is queued or being decoded.
    void waitIdle();
    // Pictures decoded and not yet taken, and the bytes of pixels decoded or being decoded.
    std::size_t readyCount() const;
    std::size_t heldBytes() const;

  private:
    enum class Stage { Queued, Decoding, Ready, Failed };
    struct Entry {
        Stage stage = Stage::Queued;
        bool dropped = false;   // left out of the plan while a worker decodes it
        std::size_t bytes = 0;  // counted in held_ while Decoding or Ready
        Decoded decoded;
    };

    void run();
    void stopWorkers();
    // Call with mutex_ held: what `entry` holds goes out of held_.
    void release(Entry& entry);

    const int maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a path was queued, or stop
    std::condition_variable done_;  // a decode finished
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Entry> entries_;
    std::size_t budget_ = 0;
    std::size_t held_ = 0;
    int decoding_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
