// How design space lands on a pixel target: a design rectangle (by default the
// whole 1024 x 768 design, origin bottom-left, y up) is stretched onto
// width x height pixels (origin top-left, y down). Both axes scale on their
// own, which is the exact-fit policy: nothing is cut off and nothing letterboxed.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

struct Viewport {
    static constexpr Rect kDesign{0, 0, 1024, 768};

    Rect view = kDesign;  // design points shown on the target
    int width = 1024;     // target pixels
    int height = 768;

    // Design points -> target pixels (y flipped).
    AffineTransform designToPixel() const;
    // Target pixels (for example a mouse position) -> design points.
    Vec2 pixelToDesign(Vec2 pixel) const;
};

}  // namespace engine
