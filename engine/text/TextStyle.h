// How a piece of text should look: which font, how big, what colour, and how
// it sits inside its box. A plain value; labels keep one and hand it to
// TextRenderer whenever their text or style changes.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    // Full path of the primary font file (.ttf, .otf; a .ttc uses its first face).
    // Resolving a resource name through the search paths is the caller's job.
    std::string fontFile;
    // Size in points; one point is one pixel of the texture. Valid range (0, 1024].
    float fontSize = 12.0f;
    // Colour of the glyphs. White by default so a label can tint through DrawQuad::color.
    Color3B color{255, 255, 255};
    // Each line is aligned within the box width.
    TextHAlignment hAlign = TextHAlignment::Left;
    // The block of lines is aligned within the box height.
    TextVAlignment vAlign = TextVAlignment::Top;
    // Box in points. A zero (or negative) width or height takes that side from the text.
    // Text larger than the box is clipped, not wrapped.
    Size dimensions{0.0f, 0.0f};
    // BCP 47 language tag for language-specific glyph forms ("zh-Hans", "ja", "ko").
    // Empty means no preference; the result never depends on the process locale.
    std::string language;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
