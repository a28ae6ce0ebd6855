// What changed between two frames drawn whole: the renderer keeps a short record of
// every quad of the last frame (texture id, source, size, transform, colour, blend,
// flip and the pixels it may touch) and compares the next frame's list with it
// quad by quad. A pixel outside every changed quad's box meets the same quads in
// the same order as last time, so it keeps its bytes. Textures never change after
// creation and their ids are never reused, so an id stands for the texels.
// Internal to engine/render.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Pixels [x0, x1) x [y0, y1) of a target.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect clipped(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool intersects(const PixelRect& o) const { return !clipped(o).empty(); }
    PixelRect joined(const PixelRect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
};

class FrameDamage {
  public:
    // Damaged parts beyond this many are joined into one box.
    static constexpr std::size_t kMaxBoxes = 12;

    // Takes the new frame: list[i] may touch boxes[i] (empty for a quad that draws nothing).
    // Returns the boxes to paint again, disjoint, inside the target. Everything is damaged
    // when there is no last frame (start, forget()) or its background differs.
    const std::vector<PixelRect>& update(const DrawList& list, const std::vector<PixelRect>& boxes,
                                         uint32_t background, PixelRect target);
    // The target was painted some other way: the next frame is drawn whole.
    void forget() { valid_ = false; }

  private:
    struct Record {
        uint64_t texture;  // 0 for a solid quad
        uint32_t words[14];
        PixelRect box;
        bool operator==(const Record&) const = default;
    };
    static Record record(const DrawQuad& quad, PixelRect box);
    void damage(PixelRect box);

    std::vector<Record> last_, next_;
    std::vector<PixelRect> damaged_;
    uint32_t background_ = 0;
    bool valid_ = false;
};

}  // namespace engine
