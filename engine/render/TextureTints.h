// The software renderer's memory of textures it has drawn: whether a region is
// fully opaque or fully transparent (so it can be copied or skipped), and
// colour-tinted copies of regions. A tint multiplies every channel of every
// texel, which no single pixman operator does on premultiplied pixels, so the
// tinted texels are made once and reused while the same tint is drawn.
// Internal to engine/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureTints {
public:
    enum class Coverage { Mixed, Opaque, Transparent };

    // A region of premultiplied a8r8g8b8 texels; stride in pixels.
    struct Sub {
        const uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        Coverage coverage = Coverage::Mixed;
    };

    // The region (x, y, w, h) of texture, which must lie inside it, multiplied by tint
    // (white gives the texture's own texels). Large tinted regions are kept for reuse;
    // small ones (particles change colour every frame) go to a scratch buffer that the
    // next call overwrites. Valid until the next get() or endFrame().
    Sub get(const TexturePtr& texture, int x, int y, int w, int h, Color3B tint);
    // Forgets what belongs to dead textures and tints not drawn for a while.
    void endFrame();
    std::size_t tintedBytes() const { return tintedBytes_; }

private:
    struct Key {
        uint64_t id;
        int x, y, w, h;
        uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> texture;
        Coverage coverage = Coverage::Mixed;
        std::vector<uint32_t> tinted;  // empty for white
        uint64_t lastUsed = 0;
    };

    Entry& entry(const TexturePtr& texture, const Key& key);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<uint32_t> scratch_;
    std::size_t tintedBytes_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
