// Splits one line into runs that can each be shaped in one go: a run has one
// font of the chain, one script and one bidi level. Characters go to the first
// font that has them, keeping combining marks with their base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <hb.h>

namespace engine {

class FontFace;

struct TextRun {
    std::size_t start = 0;   // first code point of the run in the line
    std::size_t length = 0;  // code points
    FontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    uint8_t level = 0;  // odd = right-to-left
};

// chain must not be empty: chain[0] draws characters no font has (its glyph 0).
// levels holds one bidi level per code point of line.
std::vector<TextRun> itemizeLine(const std::u32string& line, const std::vector<uint8_t>& levels,
                                 const std::vector<FontFace*>& chain);

}  // namespace engine
