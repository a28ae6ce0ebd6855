#include "engine/render/gles/GlesTextureCache.h"

#include <GLES2/gl2.h>

#include <optional>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The one texel every texel equals, or nothing.
std::optional<uint32_t> oneColour(const Texture& texture) {
    const uint32_t* p = texture.data();
    const std::size_t n = std::size_t(texture.width()) * std::size_t(texture.height());
    if (n == 0) return std::nullopt;
    for (std::size_t i = 1; i < n; ++i)
        if (p[i] != p[0]) return std::nullopt;
    return p[0];
}

}  // namespace

GlesTextureCache::~GlesTextureCache() {
    for (auto& [id, upload] : uploads_)
        if (upload.use.name) glDeleteTextures(1, &upload.use.name);
}

GlesTextureCache::Use GlesTextureCache::get(const TexturePtr& texture) {
    if (auto it = uploads_.find(texture->id()); it != uploads_.end()) return it->second.use;
    if (failed_.count(texture->id())) return {};
    if (std::optional<uint32_t> texel = oneColour(*texture)) {
        const Use use{0, true, *texel};
        uploads_.emplace(texture->id(), Upload{texture, use});
        texture->releasePixels();
        return use;
    }
    if (maxSide_ == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide_);
    const int w = texture->width(), h = texture->height();
    GLuint name = 0;
    // Errors left by the host's own drawing must not count against this upload.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (w > 0 && h > 0 && w <= maxSide_ && h <= maxSide_) {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The a8r8g8b8 words lie in memory as B, G, R, A on a little-endian machine (every
        // phone we build for). GL ES 2 has no BGRA upload without an extension, so the bytes
        // go up as they are and the fragment shader reads them back as .bgra.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->data());
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &name);
            name = 0;
        }
    }
    if (!name) {
        failed_.insert(texture->id());
        Log::format("GlesRenderer: cannot upload texture \"%s\" (%dx%d, at most %d a side)",
                    texture->name().c_str(), w, h, maxSide_);
        return {};
    }
    const Use use{name, false, 0};
    uploads_.emplace(texture->id(), Upload{texture, use});
    // GL holds its own copy now; a picture file's pixels need not stay twice.
    texture->releasePixels();
    return use;
}

void GlesTextureCache::purge() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            if (it->second.use.name) glDeleteTextures(1, &it->second.use.name);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlesTextureCache::forget() {
    uploads_.clear();
    failed_.clear();
    maxSide_ = 0;
}

}  // namespace engine
