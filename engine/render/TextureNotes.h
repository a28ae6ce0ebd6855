// What the software renderer has learnt about regions of textures it drew:
// whether a region is fully opaque or fully transparent (so it can be copied or
// skipped) or all one texel (so it can be filled), for unscaled draws its texel
// runs, and for filtered draws a bordered copy. Notes of textures that died are
// dropped at the end of a frame. Internal to engine/render.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/BilinearBlit.h"
#include "engine/render/TexelRuns.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureNotes {
  public:
    enum class Coverage { Mixed, Opaque, Transparent };

    // The notes on region (x, y, w, h) of texture, which must lie inside it.
    // Valid until endFrame().
    Coverage coverage(const TexturePtr& texture, int x, int y, int w, int h);
    // The one texel every texel of the region equals (premultiplied a8r8g8b8), or nothing.
    // Such a region drawn straight (no turn) looks like a fill of that colour.
    std::optional<uint32_t> uniform(const TexturePtr& texture, int x, int y, int w, int h);
    // Runs of the same region (made on first use); null when not worth having.
    const TexelRuns* runs(const TexturePtr& texture, int x, int y, int w, int h);
    // The region inside a one-texel border for the bilinear loop (see padTexels), made on
    // first use and kept while the texture lives.
    const uint32_t* padded(const TexturePtr& texture, int x, int y, int w, int h, Edges edges);
    void endFrame();
    std::size_t size() const { return notes_.size(); }

  private:
    struct Key {
        uint64_t id;
        int x, y, w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Note {
        std::weak_ptr<const Texture> texture;
        Coverage coverage = Coverage::Mixed;
        std::optional<uint32_t> uniform;
        bool runsMade = false;
        std::optional<TexelRuns> runs;
        std::vector<uint32_t> padded[2];  // by Edges
    };
    Note& note(const TexturePtr& texture, int x, int y, int w, int h);

    std::unordered_map<Key, Note, KeyHash> notes_;
    uint64_t frame_ = 0;
};

}  // namespace engine
