// Decodes picture files on worker threads ahead of need, so a screen's first visit
// does not wait for its pictures (the texture cache keeps every picture anyway).
// Only the decoding moves off the engine thread: the texture itself is made when
// the cache is asked for it, so texture ids, counts and log lines stay as they
// were. A picture asked for while a worker decodes it is waited for; one still
// waiting in the queue is taken back and left to the caller. Thread-safe.
#pragma once

#include <condition_variable>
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

    // Up to `threads` workers, started with the first add().
    explicit TextureWarmer(int threads);
    // Drops what waits, finishes what is being decoded, stops the workers.
    ~TextureWarmer();
    TextureWarmer(const TextureWarmer&) = delete;
    TextureWarmer& operator=(const TextureWarmer&) = delete;

    // Queues picture files by full path, first come first decoded; paths already queued or
    // decoded are skipped.
    void add(const std::vector<std::string>& paths);
    // The decoded picture for `path`, handed over once (waiting while a worker is at it), or
    // nothing: never queued, taken back from the queue, or undecodable (the caller then
    // loads it itself, and reports the failure as it would have).
    std::optional<Decoded> take(const std::string& path);
    // Forgets everything queued or decoded; waits for the pictures being decoded.
    void clear();
    // Pictures decoded and not yet taken (tests).
    std::size_t readyCount() const;

  private:
    enum class Stage { Queued, Decoding, Ready, Failed };
    struct Entry {
        Stage stage = Stage::Queued;
        Decoded decoded;
    };

    void run();
    void stopWorkers();

    const int maxThreads_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // a path was queued, or stop
    std::condition_variable done_;  // a decode finished
    std::deque<std::string> queue_;
    std::unordered_map<std::string, Entry> entries_;
    int decoding_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
