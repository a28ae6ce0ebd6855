/*
 * Turns picture names into shared textures through one map keyed by resolved path, and holds the
 * map's byte total to a budget. A request tries the map, then the pictures decoded ahead, then a
 * decode on the spot; what is new enters through keep, which stamps it with a rising ask number
 * and trims. bytes_ must match the map, so single entries leave through erase and removeAll resets
 * both. warmInBackground trims before it plans, because the workers get the part of the budget
 * that the textures leave over.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/render/TextureWarmer.h"

namespace engine {

namespace {

// A picture file's pixels decoded again, for a texture that let them go.
Texture::Reload reloadFrom(const std::string& path) {
    return [path] {
        std::optional<Image::Premultiplied> image = Image::loadPngPremultiplied(path);
        return image ? std::move(image->pixels) : std::vector<uint32_t>();
    };
}

// Counts from the size and not from the pixel vector, so erase subtracts what keep added even when
// the texture has let its pixels go. A 1024 x 512 picture counts 2,097,152 bytes.
std::size_t bytesOf(const Texture& texture) {
    return std::size_t(texture.width()) * std::size_t(texture.height()) * 4;
}

}  // namespace

TextureCache::TextureCache(Resolver resolver) : resolver_(std::move(resolver)) {}

// Defined here because the header only forward-declares TextureWarmer, and unique_ptr needs the
// full type to delete it.
TextureCache::~TextureCache() = default;

void TextureCache::warmInBackground(const std::vector<std::string>& fileNames) {
    if (!warming_) return;
    std::vector<std::string> paths;
    std::unordered_set<std::string> listedAndCached;
    std::size_t planned = 0;
    for (const std::string& name : fileNames) {
        std::string path = name.empty() ? std::string() : resolver_ ? resolver_(name) : name;
        if (path.empty()) continue;
        if (textures_.find(path) != textures_.end()) {
            listedAndCached.insert(std::move(path));
            continue;
        }
        // An unreadable header counts as 0, and the cap limits how much one huge claimed size can
        // evict.
        planned += std::min(Image::pngDecodedBytes(path).value_or(0), Image::kMaxDecodedBytes);
        paths.push_back(std::move(path));
    }
    // Room for what comes next is made from what is not on the list.
    trim(planned, &listedAndCached);
    // An empty list still goes to an existing warmer, which then drops what the last list left
    // there.
    if (paths.empty() && !warmer_) return;
    if (!warmer_) {
        // Leave a core to the engine thread; decoding is all the workers do.
        const int cores = int(std::thread::hardware_concurrency());
        // hardware_concurrency may return 0, which the clamp turns into 1 worker; 4 cores give 3
        // and 16 give 4.
        warmer_ = std::make_unique<TextureWarmer>(std::clamp(cores - 1, 1, 4));
    }
    // With a 96 MiB budget and 70 MiB of textures the workers get 26 MiB. Textures in use can
    // exceed the budget, and then the workers get 0 instead of a wrapped difference.
    warmer_->plan(paths, budget_ > bytes_ ? budget_ - bytes_ : 0);
}

std::size_t TextureCache::warmedBytes() const {
    return warmer_ ? warmer_->heldBytes() : 0;
}

void TextureCache::setWarming(bool on) {
    warming_ = on;
    if (!on && warmer_) warmer_->clear();
}

void TextureCache::finishWarming() {
    if (warmer_) warmer_->waitIdle();
}

void TextureCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    trim();
}

TexturePtr TextureCache::keep(const std::string& key, TexturePtr texture, bool reloadable) {
    // The old entry goes through erase so that its bytes are subtracted; assigning over it would
    // leave them counted.
    if (auto it = textures_.find(key); it != textures_.end()) erase(it);
    bytes_ += bytesOf(*texture);
    textures_[key] = Cached{texture, ++asks_, reloadable};
    // The texture parameter is a second holder here, so the new entry cannot be evicted by its own
    // arrival, even if it alone is over the budget.
    trim();
    return texture;
}

void TextureCache::erase(std::unordered_map<std::string, Cached>::iterator it) {
    bytes_ -= bytesOf(*it->second.texture);
    textures_.erase(it);
}

void TextureCache::trim(std::size_t room, const std::unordered_set<std::string>* keep) {
    const std::size_t limit = budget_ > room ? budget_ - room : 0;
    if (bytes_ <= limit) return;
    std::vector<std::pair<uint64_t, std::string>> unheld;
    // A use count of 1 means the map is the sole holder. Images put in under a caller's key are
    // passed over, as there is no file to load them from again. Keys are collected first because
    // erasing here would invalidate the loop's iterator.
    for (const auto& [key, cached] : textures_)
        if (cached.reloadable && cached.texture.use_count() == 1 && !(keep && keep->count(key)))
            unheld.emplace_back(cached.lastAsked, key);
    std::sort(unheld.begin(), unheld.end());
    for (const auto& [asked, key] : unheld) {
        if (bytes_ <= limit) break;
        erase(textures_.find(key));
    }
}

TextureCache& TextureCache::shared() {
    EngineThread::check("TextureCache::shared");
    return Current<TextureCache>::require("TextureCache::shared");
}

void TextureCache::setResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) {
        reportOnce(fileName, "TextureCache: empty picture file name");
        return nullptr;
    }
    const std::string path = resolver_ ? resolver_(fileName) : fileName;
    if (path.empty()) {
        reportOnce(fileName, "TextureCache: picture \"" + fileName + "\" not found");
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        // A hit moves the picture to the back of the eviction order; a lookup through find does
        // not.
        it->second.lastAsked = ++asks_;
        return it->second.texture;
    }
    if (warmer_) {
        // Waits if a worker is in the middle of this picture. One still queued, or one that
        // failed, gives nothing and is decoded below.
        if (std::optional<TextureWarmer::Decoded> decoded = warmer_->take(path)) {
            auto texture =
                std::make_shared<const Texture>(decoded->width, decoded->height,
                                                std::move(decoded->pixels), path, reloadFrom(path));
            reported_.erase(fileName);
            return keep(path, std::move(texture), true);
        }
    }

    // A failed load is tried again next time (the file may appear, for example a
    // saved screenshot), but only the first failure is logged.
    std::string why;
    std::optional<Image::Premultiplied> image = Image::loadPngPremultiplied(path, &why);
    if (!image) {
        reportOnce(fileName,
                   "TextureCache: cannot load picture \"" + fileName + "\" (" + path + "): " + why);
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(
        image->width, image->height, std::move(image->pixels), path, reloadFrom(path));
    // Success forgets an earlier failure, so a later one under this name is logged again.
    reported_.erase(fileName);
    return keep(path, std::move(texture), true);
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
    if (image.empty()) {
        reportOnce(key, "TextureCache: empty image for \"" + key + "\"");
        return nullptr;
    }
    return keep(key, image.toTexture(key), false);
}

TexturePtr TextureCache::find(const std::string& fullPathOrKey) const {
    auto it = textures_.find(fullPathOrKey);
    return it == textures_.end() ? nullptr : it->second.texture;
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, cached] : textures_) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

void TextureCache::remove(const std::string& fullPathOrKey) {
    if (auto it = textures_.find(fullPathOrKey); it != textures_.end()) erase(it);
}

void TextureCache::removeAll() {
    if (warmer_) warmer_->clear();
    textures_.clear();
    bytes_ = 0;
    reported_.clear();
}

std::size_t TextureCache::removeUnused() {
    std::size_t gone = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        auto next = std::next(it);
        // Unlike trim, this takes images under a caller's key too.
        if (it->second.texture.use_count() == 1) {
            erase(it);
            ++gone;
        }
        it = next;
    }
    return gone;
}

void TextureCache::reportOnce(const std::string& fileName, const std::string& message) {
    if (reported_.insert(fileName).second) Log::write(message);
}

}  // namespace engine
