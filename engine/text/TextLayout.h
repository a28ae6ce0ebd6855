// The result of laying out a text: every glyph placed in the text box, and the
// box's size. TextRenderer produces it; tests and tools may inspect it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class FontFace;

struct PlacedGlyph {
    FontFace* face = nullptr;  // owned by the FontLibrary; valid until its next face lookup
    uint32_t glyph = 0;        // glyph id in face; 0 is the missing-glyph box
    float x = 0.0f;            // pen origin in pixels from the box's left edge
    float baseline = 0.0f;     // pen origin y in pixels from the box's top edge, y down
    uint32_t cluster = 0;      // byte offset of the glyph's first character in the text
    int line = 0;              // 0-based line index
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // in visual order within each line, left to right
    Size textSize;                    // pixels (= points) the lines take, rounded up
    Size boxSize;                     // the texture's size: dimensions, or textSize where 0
    int lineCount = 0;
};

}  // namespace engine
