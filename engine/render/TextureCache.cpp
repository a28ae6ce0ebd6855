#include "engine/render/TextureCache.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/render/TextureWarmer.h"

namespace engine {

namespace {

// A picture file's pixels decoded again, for a texture that let them go.
Texture::Reload reloadFrom(const std::string& path) {
    return [path] {
        std::optional<Image> image = Image::loadPng(path);
        return image ? image->premultipliedPixels() : std::vector<uint32_t>();
    };
}

}  // namespace

TextureCache::TextureCache(Resolver resolver) : resolver_(std::move(resolver)) {}

TextureCache::~TextureCache() = default;

void TextureCache::warmInBackground(const std::vector<std::string>& fileNames) {
    std::vector<std::string> paths;
    for (const std::string& name : fileNames) {
        std::string path = name.empty() ? std::string() : resolver_ ? resolver_(name) : name;
        if (!path.empty() && textures_.find(path) == textures_.end())
            paths.push_back(std::move(path));
    }
    if (paths.empty()) return;
    if (!warmer_) {
        // Leave a core to the engine thread; decoding is all the workers do.
        const int cores = int(std::thread::hardware_concurrency());
        warmer_ = std::make_unique<TextureWarmer>(std::clamp(cores - 1, 1, 4));
    }
    warmer_->add(paths);
}

TextureCache& TextureCache::shared() {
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
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (warmer_) {
        if (std::optional<TextureWarmer::Decoded> decoded = warmer_->take(path)) {
            auto texture =
                std::make_shared<const Texture>(decoded->width, decoded->height,
                                                std::move(decoded->pixels), path, reloadFrom(path));
            textures_.emplace(path, texture);
            reported_.erase(fileName);
            return texture;
        }
    }

    // A failed load is tried again next time (the file may appear, for example a
    // saved screenshot), but only the first failure is logged.
    std::string why;
    std::optional<Image> image = Image::loadPng(path, &why);
    if (!image) {
        reportOnce(fileName,
                   "TextureCache: cannot load picture \"" + fileName + "\" (" + path + "): " + why);
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(
        image->width(), image->height(), image->premultipliedPixels(), path, reloadFrom(path));
    textures_.emplace(path, texture);
    reported_.erase(fileName);
    return texture;
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
    if (image.empty()) {
        reportOnce(key, "TextureCache: empty image for \"" + key + "\"");
        return nullptr;
    }
    TexturePtr texture = image.toTexture(key);
    textures_[key] = texture;
    return texture;
}

TexturePtr TextureCache::find(const std::string& fullPathOrKey) const {
    auto it = textures_.find(fullPathOrKey);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& fullPathOrKey) {
    textures_.erase(fullPathOrKey);
}

void TextureCache::removeAll() {
    if (warmer_) warmer_->clear();
    textures_.clear();
    reported_.clear();
}

std::size_t TextureCache::removeUnused() {
    return std::erase_if(textures_,
                         [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::reportOnce(const std::string& fileName, const std::string& message) {
    if (reported_.insert(fileName).second) Log::write(message);
}

}  // namespace engine
