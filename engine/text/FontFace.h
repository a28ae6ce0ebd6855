// One font file opened at one size: the FreeType face that rasterises, the
// HarfBuzz font that shapes, and the cache of rendered glyph bitmaps.
// Internal to engine/text; other modules go through TextRenderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

namespace engine {

class FontFace {
  public:
    // Glyph coverage, rows top-down; left/top place it relative to the pen on the
    // baseline (top is upwards, FreeType's bitmap_left / bitmap_top).
    struct GlyphBitmap {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        std::vector<uint8_t> coverage;  // width * rows, 0..255
    };

    // Positions are quantised to this many steps per pixel horizontally.
    static constexpr int kSubpixelSteps = 4;

    // Opens path at size (26.6 fixed-point pixels); null with *error set on failure.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& path,
                                          long size26_6, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    // Glyph id for a code point, 0 when the font lacks it.
    uint32_t glyphFor(char32_t codepoint) const;
    bool has(char32_t codepoint) const { return glyphFor(codepoint) != 0; }
    // Shaping font; positions come out in 26.6 pixels. Owned by this face.
    hb_font_t* hbFont() const { return hb_; }

    // Whole pixels from the baseline: ascender up, descender down (both >= 0).
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }
    // Baseline-to-baseline distance in whole pixels.
    int lineHeight() const { return lineHeight_; }

    // The rendered glyph, shifted right by subpixel / kSubpixelSteps of a pixel.
    // Empty (0 x 0) for a glyph that has no ink or fails to render.
    const GlyphBitmap& bitmap(uint32_t glyph, int subpixel);

  private:
    FontFace() = default;

    std::string path_;
    FT_Face face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    int ascender_ = 0;
    int descender_ = 0;
    int lineHeight_ = 0;
    std::unordered_map<uint64_t, GlyphBitmap> bitmaps_;
};

}  // namespace engine
