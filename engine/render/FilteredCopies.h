// Pre-filtered copies of quads that hold still. A quad drawn through the bilinear
// loop (off the pixel grid, scaled, turned or tinted) in exactly the same place, at
// the same size, turn and tint as in the frame before is drawn from a copy of what the
// loop made for it: its filtered, tinted pixels over transparency, which blend onto the
// target as the loop would have blended them (the same source-over or add), so the
// bytes are the same and the filter runs once. A copy is made the second frame in a
// row that a quad is asked for, goes when a frame passes without it, and all copies
// together stay under a byte budget. Internal to engine/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BilinearBlit.h"
#include "engine/render/FrameDamage.h"  // PixelRect
#include "engine/render/TexelRuns.h"

namespace engine {

class FilteredCopies {
  public:
    static constexpr std::size_t kMaxBytes = std::size_t(16) << 20;

    // What the loop's output depends on: the texels (texture id, region, edges), the
    // pixel -> texel map, the quad's own pixels (where its set-up starts) and the tint.
    struct Key {
        uint64_t texture;
        int x, y, w, h;
        uint64_t map[6];  // the doubles' bits
        PixelRect own;
        uint32_t colour;
        Edges edges;
        bool operator==(const Key&) const = default;
    };
    // Fills a copy: a PixelBox over `own`, transparent, for the loop to draw into.
    using Fill = std::function<void(const PixelBox& into)>;

    struct Copy {
        std::vector<uint32_t> pixels;   // (own.x1 - own.x0) a row, the rows of own top-down
        std::optional<TexelRuns> runs;  // of pixels, when not too fragmented
    };
    // The copy for `key`; null when the quad is to be drawn through the loop this time.
    const Copy* find(const Key& key, const Fill& fill);
    void endFrame();
    std::size_t bytes() const { return bytes_; }

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        uint64_t lastFrame = 0;
        Copy copy;
    };
    bool makeRoom(std::size_t bytes);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

// Blends the part `box` of a copy of the quad whose own pixels are `own` onto the target:
// premultiplied source-over or saturating add.
void blendCopy(const FilteredCopies::Copy& copy, PixelRect own, PixelRect box, uint32_t* target,
               int targetStride, bool additive);

}  // namespace engine
