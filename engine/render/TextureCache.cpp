#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

TextureCache::TextureCache(Resolver resolver) : resolver_(std::move(resolver)) {}

TextureCache& TextureCache::shared() {
    static TextureCache cache([](const std::string& fileName) {
        return FileUtils::getInstance().fullPathForFilename(fileName);
    });
    return cache;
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

    // A failed load is tried again next time (the file may appear, for example a
    // saved screenshot), but only the first failure is logged.
    std::string why;
    std::optional<Image> image = Image::loadPng(path, &why);
    if (!image) {
        reportOnce(fileName,
                   "TextureCache: cannot load picture \"" + fileName + "\" (" + path + "): " + why);
        return nullptr;
    }
    TexturePtr texture = image->toTexture(path);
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
    textures_.clear();
    reported_.clear();
}

void TextureCache::reportOnce(const std::string& fileName, const std::string& message) {
    if (reported_.insert(fileName).second) Log::write(message);
}

}  // namespace engine
