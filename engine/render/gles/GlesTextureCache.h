// The GL ES 2 renderer's uploaded copies of engine textures, keyed by
// Texture::id as the SDL backend keys its own: a texture is uploaded the first
// time a quad shows it and freed after the frame in which the engine no longer
// holds it. Needs the GL context that was current when it uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace engine {

class GlesTextureCache {
  public:
    GlesTextureCache() = default;
    ~GlesTextureCache();  // deletes every upload: the context must still be current
    GlesTextureCache(const GlesTextureCache&) = delete;
    GlesTextureCache& operator=(const GlesTextureCache&) = delete;

    // The GL texture name for `texture`, uploading it on first use; 0 when the upload failed
    // (one log line names the texture, and it is not tried again).
    unsigned int get(const TexturePtr& texture);
    // Deletes uploads whose Texture is gone.
    void purge();
    // The context was lost (a phone's GL view re-created it): forget every name without
    // deleting it; textures are uploaded again when next drawn.
    void forget();
    std::size_t size() const { return uploads_.size(); }

  private:
    struct Upload {
        std::weak_ptr<const Texture> source;
        unsigned int name = 0;
    };
    std::unordered_map<uint64_t, Upload> uploads_;
    std::unordered_set<uint64_t> failed_;
    int maxSide_ = 0;  // GL_MAX_TEXTURE_SIZE, read on first upload
};

}  // namespace engine
