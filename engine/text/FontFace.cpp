#include "engine/text/FontFace.h"

#include <algorithm>
#include <cstdlib>

#include FT_OUTLINE_H
#include <hb-ft.h>

namespace engine {
namespace {

// A label rarely needs more than a few hundred glyphs; past this the cache is
// dropped and refilled rather than growing without bound.
constexpr std::size_t kMaxCachedBitmaps = 4096;

// Unhinted outlines keep shapes and advances true to the design at every size,
// so HarfBuzz's positions and the rendered ink agree.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

int pixelsCeil(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, long size26_6,
                                         std::string* error) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        *error = "cannot open font file";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, size26_6, 72, 72) != 0) {
        FT_Done_Face(face);
        *error = "font is not scalable to the size asked for";
        return nullptr;
    }
    // Most fonts already default to Unicode; a symbol font keeps what it has.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    std::unique_ptr<FontFace> f(new FontFace());
    f->path_ = path;
    f->face_ = face;
    f->hb_ = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(f->hb_, kLoadFlags);
    const FT_Size_Metrics& m = face->size->metrics;
    f->ascender_ = std::max(0, pixelsCeil(m.ascender));
    f->descender_ = std::max(0, pixelsCeil(-m.descender));
    f->lineHeight_ = std::max(pixelsCeil(m.height), f->ascender_ + f->descender_);
    if (f->lineHeight_ <= 0) f->lineHeight_ = pixelsCeil(size26_6);
    return f;
}

FontFace::~FontFace() {
    // The HarfBuzz font holds its own reference on the face.
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

uint32_t FontFace::glyphFor(char32_t codepoint) const {
    return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

const FontFace::GlyphBitmap& FontFace::bitmap(uint32_t glyph, int subpixel) {
    subpixel = std::clamp(subpixel, 0, kSubpixelSteps - 1);
    const uint64_t key = (static_cast<uint64_t>(glyph) << 8) | static_cast<uint64_t>(subpixel);
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
    if (bitmaps_.size() >= kMaxCachedBitmaps) bitmaps_.clear();

    GlyphBitmap& out = bitmaps_[key];
    if (FT_Load_Glyph(face_, glyph, kLoadFlags) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && subpixel != 0) {
        FT_Outline_Translate(&slot->outline, subpixel * 64 / kSubpixelSteps, 0);
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
    }
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return out;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return out;

    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.rows = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.rows);
    const int levels = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? std::max(2, int(bm.num_grays)) : 2;
    for (int y = 0; y < out.rows; ++y) {
        // A negative pitch stores the rows bottom-up from the start of the buffer.
        const int src = bm.pitch >= 0 ? y : out.rows - 1 - y;
        const unsigned char* row =
            bm.buffer + static_cast<std::ptrdiff_t>(src) * std::abs(bm.pitch);
        uint8_t* dst = out.coverage.data() + static_cast<std::size_t>(y) * out.width;
        for (int x = 0; x < out.width; ++x) {
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            } else {
                dst[x] = static_cast<uint8_t>(row[x] * 255 / (levels - 1));
            }
        }
    }
    return out;
}

}  // namespace engine
