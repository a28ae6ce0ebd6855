#include "engine/render/Viewport.h"

namespace engine {

AffineTransform Viewport::designToPixel() const {
    const float sx = view.size.width > 0 ? float(width) / view.size.width : 0.0f;
    const float sy = view.size.height > 0 ? float(height) / view.size.height : 0.0f;
    // x' = (x - minX) * sx;  y' = height - (y - minY) * sy
    return {sx, 0, 0, -sy, -view.origin.x * sx, float(height) + view.origin.y * sy};
}

Vec2 Viewport::pixelToDesign(Vec2 pixel) const {
    return designToPixel().inverted().apply(pixel);
}

}  // namespace engine
