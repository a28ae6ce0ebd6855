// Draws a block of texels through an affine map with bilinear filtering,
// tint, opacity and either blend, in one pass over the pixels the quad covers.
// For small turned or scaled quads (particles, wobbling sprites) this is several
// times quicker than a general pixman composite, whose set-up dominates there.
// Integer arithmetic only after the per-row set-up: same input, same bytes.
// Internal to engine/render.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct TexelBlock {
    const uint32_t* pixels;  // premultiplied a8r8g8b8
    int width;
    int height;
    int stride;  // in pixels
};

struct PixelBox {
    uint32_t* pixels;    // the target, premultiplied a8r8g8b8
    int stride;          // in pixels
    int x0, y0, x1, y1;  // the quad's pixels; every row's set-up starts from x0
    // Of those, the ones touched (the damaged part of a frame, say). The set-up does not
    // move with the clip, so a quad drawn piece by piece gives the bytes of drawing it whole.
    int clipX0 = INT_MIN, clipY0 = INT_MIN, clipX1 = INT_MAX, clipY1 = INT_MAX;
    // Pixel (x, y) is pixels[(y - originY) * stride + x - originX]: a buffer that holds only
    // part of the target (a pre-filtered copy of one quad) says where it starts.
    int originX = 0, originY = 0;

    uint32_t* at(int x, int y) const {
        return pixels + std::ptrdiff_t(y - originY) * stride + (x - originX);
    }
};

enum class Edges {
    Crisp,  // straight quads: texels repeat outwards, the quad ends at its edge
    Fade,   // turned quads: transparent beyond the texels, a one-texel soft edge
};

// A copy of the block inside a one-texel border, (width + 2) x (height + 2), row after
// row: the edge texels repeated (Crisp) or transparent ones (Fade). With it every
// bilinear sample reads four texels inside the copy, so the loop needs no bounds tests.
std::vector<uint32_t> padTexels(const TexelBlock& block, Edges edges);

// padded is what padTexels made for a block of width x height texels with these edges.
// toTexel maps a pixel position (x, y) to texel coordinates of the block (not the copy):
// u = m[0] x + m[2] y + m[4], v = m[1] x + m[3] y + m[5]. colour multiplies the texels
// (a = opacity). Additive adds; otherwise premultiplied source-over. Straight and
// quarter-turned maps take table-driven roads that give the same bytes as the per-pixel one;
// general forces the per-pixel road (tests hold the others to it).
void blitBilinear(const uint32_t* padded, int width, int height, const double toTexel[6],
                  const PixelBox& target, Color4B colour, bool additive, Edges edges,
                  bool general = false);

}  // namespace engine
