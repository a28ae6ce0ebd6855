// Byte arithmetic on single colour channels. Kept apart from PixelMath.h (compiler
// vectors, SSE2) so that the scene graph and the text renderer can use it too.
#pragma once

#include <cstdint>

namespace engine::pixel {

// a * b / 255 rounded to nearest for bytes a and b (pixman's formula; for every byte
// pair it equals (a * b + 127) / 255). The result is a byte.
inline uint32_t multiply(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

}  // namespace engine::pixel
