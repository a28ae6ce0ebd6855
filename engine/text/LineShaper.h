// Shapes one line of text: bidi levels, runs by font and script, HarfBuzz
// shaping of each run, and the runs placed left to right in visual order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <hb.h>

namespace engine {

class FontFace;

struct ShapedGlyph {
    FontFace* face = nullptr;
    uint32_t glyph = 0;
    float x = 0.0f;        // pen origin in pixels from the line's left end
    float yOffset = 0.0f;  // pixels above the baseline
    uint32_t cluster = 0;  // byte offset of its first character in the whole text
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;  // visual order, left to right
    float width = 0.0f;               // sum of advances, pixels
};

// offsets gives the byte offset of each code point of line in the original text.
// chain must not be empty; language may be HB_LANGUAGE_INVALID for none.
ShapedLine shapeLine(const std::u32string& line, const std::vector<uint32_t>& offsets,
                     const std::vector<FontFace*>& chain, hb_language_t language);

}  // namespace engine
