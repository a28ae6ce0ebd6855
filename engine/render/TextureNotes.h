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

    // What is known about one region of one texture. The runs and bordered copies are made
    // on first use; `texture` passed to them must be the texture the note is on.
    class Note {
      public:
        Coverage coverage() const { return coverage_; }
        // The one texel every texel of the region equals (premultiplied a8r8g8b8), or
        // nothing. Such a region drawn straight (no turn) looks like a fill of that colour.
        std::optional<uint32_t> uniform() const { return uniform_; }
        // Runs of the region; null when not worth having.
        const TexelRuns* runs(const Texture& texture);
        // The region inside a one-texel border for the bilinear loop (see padTexels), kept
        // while the texture lives.
        const uint32_t* padded(const Texture& texture, Edges edges);

      private:
        friend class TextureNotes;
        const uint32_t* region(const Texture& texture) const {
            return texture.data() + std::size_t(y_) * texture.width() + x_;
        }
        std::weak_ptr<const Texture> texture_;
        int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
        Coverage coverage_ = Coverage::Mixed;
        std::optional<uint32_t> uniform_;
        bool runsMade_ = false;
        std::optional<TexelRuns> runs_;
        std::vector<uint32_t> padded_[2];  // by Edges
    };

    // The note on region (x, y, w, h) of texture, which must lie inside it; made (the region
    // scanned) on first use. Valid until endFrame().
    Note& note(const TexturePtr& texture, int x, int y, int w, int h);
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

    std::unordered_map<Key, Note, KeyHash> notes_;
    uint64_t frame_ = 0;
};

}  // namespace engine
