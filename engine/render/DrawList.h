// What visiting the scene tree produces and what every renderer backend
// consumes: an ordered list of textured quads, painted first to last.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode {
    Normal,    // premultiplied source-over
    Additive,  // source added to destination (glows, sparkles)
};

struct DrawQuad {
    TexturePtr texture;         // null paints a solid rectangle of `color`
    Rect source;                // texels of `texture` to show, origin top-left, y down
    Size size;                  // quad size in node space (design points)
    AffineTransform transform;  // node space (origin bottom-left, y up) -> design space
    Color4B color;              // tint multiplied into the texels; a = opacity 0..255
    BlendMode blend = BlendMode::Normal;
    // With flipY the texture's top row is drawn at the quad's bottom (render textures).
    bool flipY = false;
};

using DrawList = std::vector<DrawQuad>;

// The quad that shows all of `texture` stretched over `size` (sprites, labels, render textures).
inline DrawQuad wholeTextureQuad(TexturePtr texture, Size size, const AffineTransform& transform,
                                 Color4B color, BlendMode blend = BlendMode::Normal) {
    DrawQuad q;
    q.source = Rect(0, 0, float(texture->width()), float(texture->height()));
    q.texture = std::move(texture);
    q.size = size;
    q.transform = transform;
    q.color = color;
    q.blend = blend;
    return q;
}

}  // namespace engine
