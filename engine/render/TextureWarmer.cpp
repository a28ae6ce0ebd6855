/*
 * Decodes pictures on worker threads into a map of entries that the caller empties one by one with
 * take. An entry goes from Queued to Decoding and then to Ready or Failed; mutex_ guards the map,
 * the queue and the byte count, but is let go while a file is read. An entry being decoded is
 * therefore marked dropped and left for its worker to remove. work_ wakes the workers, and done_
 * wakes whoever waits in take, clear or waitIdle.
 */
#include "engine/render/TextureWarmer.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

TextureWarmer::TextureWarmer(int threads) : maxThreads_(threads < 1 ? 1 : threads) {}

TextureWarmer::~TextureWarmer() {
    stopWorkers();
}

void TextureWarmer::stopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    work_.notify_all();
    // Joined without the lock, since a worker needs it to see stop_ and return. A worker in the
    // middle of a picture finishes that decode first.
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    stop_ = false;
}

// Call with mutex_ held and before changing the stage, which decides whether the bytes are given
// back. Zeroing bytes makes a second call harmless.
void TextureWarmer::release(Entry& entry) {
    if (entry.stage == Stage::Decoding || entry.stage == Stage::Ready) held_ -= entry.bytes;
    entry.bytes = 0;
    entry.decoded = {};
}

void TextureWarmer::plan(const std::vector<std::string>& paths, std::size_t budgetBytes) {
    std::unique_lock lock(mutex_);
    budget_ = budgetBytes;
    const std::unordered_set<std::string> wanted(paths.begin(), paths.end());
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (wanted.count(it->first)) {
            // Wanted again before its worker finished, so the decode under way is kept.
            entry.dropped = false;
            ++it;
        } else if (entry.stage == Stage::Decoding) {
            entry.dropped = true;  // its worker lets it go
            ++it;
        } else {
            release(entry);
            it = entries_.erase(it);
        }
    }
    queue_.clear();
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        // An entry that is already Decoding, Ready or Failed stays as it is and is not queued
        // again. A list of a, b, a queues a and b once each.
        auto [it, fresh] = entries_.try_emplace(path);
        if (it->second.stage == Stage::Queued &&
            std::find(queue_.begin(), queue_.end(), path) == queue_.end())
            queue_.push_back(path);
    }
    // Threads are added as lists need them: 2 queued pictures start 2 threads, and a later list of
    // 10 brings them up to maxThreads_. New ones block on mutex_ until plan unlocks.
    const std::size_t wantedThreads =
        std::min<std::size_t>(queue_.size(), std::size_t(maxThreads_));
    while (threads_.size() < wantedThreads) {
        try {
            threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            break;  // no more threads: the ones there are (or the callers) do the work
        }
    }
    lock.unlock();
    work_.notify_all();
    done_.notify_all();  // a shorter queue may be all a waiter waits for
}

void TextureWarmer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        auto it = entries_.find(path);
        if (it == entries_.end() || it->second.stage != Stage::Queued) {  // taken back
            done_.notify_all();
            continue;
        }
        it->second.stage = Stage::Decoding;
        ++decoding_;
        lock.unlock();

        // The header says what the pixels will take before any of them is decoded.
        const std::optional<std::size_t> bytes = Image::pngDecodedBytes(path);
        lock.lock();
        // Looked up again after each unlocked stretch, because plan may have inserted entries
        // meanwhile and a rehash invalidates iterators.
        it = entries_.find(path);
        const bool fits = bytes && *bytes <= Image::kMaxDecodedBytes && it != entries_.end() &&
                          !it->second.dropped && held_ + *bytes <= budget_;
        if (!fits) {
            // Left to the caller, who loads it when asked (and reports what is wrong with it).
            if (it != entries_.end()) entries_.erase(it);
            --decoding_;
            done_.notify_all();
            continue;
        }
        it->second.bytes = *bytes;
        // Reserved before decoding so that two workers cannot claim the same room. With a 26 MiB
        // budget and 20 held, a 4 MiB picture fits and makes 24; another of 4 does not, though a
        // smaller one behind it still may.
        held_ += *bytes;
        lock.unlock();

        Decoded decoded;
        std::optional<Image::Premultiplied> image = Image::loadPngPremultiplied(path);
        if (image) {
            decoded.width = image->width;
            decoded.height = image->height;
            decoded.pixels = std::move(image->pixels);
        }

        lock.lock();
        --decoding_;
        it = entries_.find(path);
        if (it != entries_.end() && !it->second.dropped && image) {
            it->second.stage = Stage::Ready;
            it->second.decoded = std::move(decoded);
        } else if (it != entries_.end()) {
            // Undecodable (the caller reports it) or dropped meanwhile.
            release(it->second);
            // Set after release, which would not give the bytes back from Failed. The entry stays,
            // so a new plan does not queue the picture again until take removes it.
            it->second.stage = Stage::Failed;
            if (it->second.dropped) entries_.erase(it);
        }
        done_.notify_all();
    }
}

std::optional<TextureWarmer::Decoded> TextureWarmer::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    // Decoding it on the calling thread beats waiting for its turn in the queue.
    if (it->second.stage == Stage::Queued) {
        entries_.erase(it);  // the worker that pops it skips it
        return std::nullopt;
    }
    // The predicate repeats the lookup because the worker may erase the entry when the picture
    // does not fit, and the iterator may be stale after the wait.
    done_.wait(lock, [&] {
        it = entries_.find(path);
        return it == entries_.end() || it->second.stage != Stage::Decoding;
    });
    if (it == entries_.end()) return std::nullopt;
    std::optional<Decoded> out;
    if (it->second.stage == Stage::Ready) out = std::move(it->second.decoded);
    release(it->second);
    entries_.erase(it);
    return out;
}

void TextureWarmer::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.stage == Stage::Decoding) {
            it->second.dropped = true;
            ++it;
        } else {
            release(it->second);
            it = entries_.erase(it);
        }
    }
    // Once no decode is running, the dropped entries are gone and their bytes given back.
    done_.wait(lock, [this] { return decoding_ == 0; });
}

void TextureWarmer::waitIdle() {
    std::unique_lock lock(mutex_);
    // Both tests are needed, since a picture being decoded has left the queue. The worker pops it
    // and raises decoding_ under one lock, so no picture slips between them.
    done_.wait(lock, [this] { return queue_.empty() && decoding_ == 0; });
}

std::size_t TextureWarmer::readyCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [path, entry] : entries_) n += entry.stage == Stage::Ready;
    return n;
}

std::size_t TextureWarmer::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

}  // namespace engine
