// The GL ES 2 renderer's uploaded copies of engine textures, keyed by
// Texture::id as the SDL backend keys its own: a texture is uploaded the first
// time a quad shows it and freed after the frame in which the engine no longer
// holds it. Once uploaded, a picture file's pixels are let go (the GL copy is the
// one kept; Texture reads them again if anyone asks). A picture of one colour (a
// popup's dimmer) is never uploaded: it draws as a solid quad of that colour.
// Needs the GL context that was current when it uploaded.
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

    // How a quad shows `texture`: its GL texture name (uploaded on first use), or for a
    // picture of one colour that colour (premultiplied a8r8g8b8) and no name; neither when the
    // upload failed (one log line names the texture, and it is not tried again).
    struct Use {
        unsigned int name = 0;
        bool solid = false;
        uint32_t texel = 0;
    };
    Use get(const TexturePtr& texture);
    // Deletes uploads whose Texture is gone.
    void purge();
    // The context was lost (a phone's GL view re-created it): forget every name without
    // deleting it; textures are uploaded again when next drawn.
    void forget();
    // Pictures held as GL textures or as one colour.
    std::size_t size() const { return uploads_.size(); }

  private:
    struct Upload {
        std::weak_ptr<const Texture> source;
        Use use;
    };
    std::unordered_map<uint64_t, Upload> uploads_;
    std::unordered_set<uint64_t> failed_;
    int maxSide_ = 0;  // GL_MAX_TEXTURE_SIZE, read on first upload
};

}  // namespace engine
