/*
 * Runs PNG decoding on a small pool of threads that share one queue and one map under a single
 * mutex. add() puts a path in both; run() pops it, decodes with the mutex released and stores the
 * outcome in the map, where take() collects it. The map decides: a popped path counts only while
 * its entry is still Queued, which lets take() cancel work without searching the queue. work_
 * wakes the workers, done_ wakes take() and clear().
 */
#include "engine/render/TextureWarmer.h"

#include <algorithm>
#include <system_error>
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
    // The joins run without the mutex, because a worker needs it to see stop_ and to store the
    // decode it is busy with.
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    std::lock_guard lock(mutex_);
    stop_ = false;
}

void TextureWarmer::add(const std::vector<std::string>& paths) {
    std::unique_lock lock(mutex_);
    for (const std::string& path : paths) {
        if (path.empty() || !entries_.try_emplace(path).second) continue;
        queue_.push_back(path);
    }
    // Ten queued paths with a limit of four ask for four threads, two paths for two; threads
    // already started count towards that number.
    const std::size_t wanted = std::min<std::size_t>(queue_.size(), std::size_t(maxThreads_));
    while (threads_.size() < wanted) {
        try {
            threads_.emplace_back([this] { run(); });
        } catch (const std::system_error&) {
            break;  // no more threads: the ones there are (or the callers) do the work
        }
    }
    lock.unlock();
    work_.notify_all();
}

void TextureWarmer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        auto it = entries_.find(path);
        if (it == entries_.end() || it->second.stage != Stage::Queued) continue;  // taken back
        it->second.stage = Stage::Decoding;
        // Counted apart from the map, since clear() erases the entry while the decode goes on and
        // still has to wait for it.
        ++decoding_;
        lock.unlock();

        Decoded decoded;
        std::optional<Image> image = Image::loadPng(path);
        if (image) {
            decoded.width = image->width();
            decoded.height = image->height();
            decoded.pixels = image->premultipliedPixels();
        }

        lock.lock();
        --decoding_;
        // clear() may have forgotten it meanwhile; then the work is simply dropped.
        if (auto again = entries_.find(path); again != entries_.end()) {
            again->second.stage = image ? Stage::Ready : Stage::Failed;
            again->second.decoded = std::move(decoded);
        }
        done_.notify_all();
    }
}

std::optional<TextureWarmer::Decoded> TextureWarmer::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return std::nullopt;
    if (it->second.stage == Stage::Queued) {
        entries_.erase(it);  // the worker that pops it skips it
        return std::nullopt;
    }
    done_.wait(lock, [&] {
        // Looked up afresh at each check: the wait gives up the mutex, so another call may erase
        // the entry or rehash the map and leave the old iterator dangling.
        it = entries_.find(path);
        return it == entries_.end() || it->second.stage != Stage::Decoding;
    });
    if (it == entries_.end()) return std::nullopt;
    std::optional<Decoded> out;
    if (it->second.stage == Stage::Ready) out = std::move(it->second.decoded);
    // A Failed entry leaves the result empty; erasing it lets a later add() queue the path again.
    entries_.erase(it);
    return out;
}

void TextureWarmer::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    entries_.clear();
    done_.wait(lock, [this] { return decoding_ == 0; });
}

std::size_t TextureWarmer::readyCount() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [path, entry] : entries_) n += entry.stage == Stage::Ready;
    return n;
}

}  // namespace engine
