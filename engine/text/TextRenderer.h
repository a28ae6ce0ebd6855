// Turns UTF-8 text and a TextStyle into a texture: itemises each line by the
// fonts of the fallback chain, orders right-to-left runs, shapes with HarfBuzz
// and rasterises with FreeType. A character that no font has draws the primary
// font's missing-glyph box. Same input, same bytes. Engine thread only.
#pragma once

#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

class FontLibrary;

struct RenderedText {
    // Premultiplied ARGB32, rows top-down, glyphs in style.color. Null when the box
    // is empty: draw nothing then (a DrawQuad without texture is a solid rectangle).
    // It covers the box, and more where ink spills past a side taken from the text
    // (a fallback glyph reaching above or below the primary font's line).
    TexturePtr texture;
    // Content size in points: the box (dimensions, or the text's size where 0).
    Size size;
    // The texture's top-left corner from the box's top-left, in points (y down): (0, 0),
    // or negative where ink spills above or left of the box.
    Vec2 textureOrigin;
};

class TextRenderer {
  public:
    // fonts must outlive the renderer.
    explicit TextRenderer(FontLibrary& fonts);

    // Box size in points without rasterising; equal to render(...).size.
    Size measure(std::string_view utf8, const TextStyle& style);

    // Lays out and rasterises. Invalid UTF-8 becomes U+FFFD; "\n" breaks lines.
    RenderedText render(std::string_view utf8, const TextStyle& style);

    // The placed glyphs behind measure() and render().
    TextLayout layout(std::string_view utf8, const TextStyle& style);

  private:
    FontLibrary& fonts_;
};

}  // namespace engine
