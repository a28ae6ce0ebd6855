#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/render/PixelScalar.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineShaper.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Beyond this a label would be an accident (a size typo), not a design.
constexpr float kMaxFontSize = 1024.0f;
constexpr float kMaxBoxSide = 8192.0f;

float boxSide(float asked, float fromText, const char* which) {
    if (!(asked > 0.0f)) return fromText;  // also catches NaN
    if (asked > kMaxBoxSide) {
        Log::format("Text box %s %.0f is larger than %.0f; clamped", which, asked, kMaxBoxSide);
        return kMaxBoxSide;
    }
    return std::ceil(asked);
}

// Splits decoded text at line feeds; carriage returns are dropped.
struct LineSpan {
    std::u32string text;
    std::vector<uint32_t> offsets;
};

std::vector<LineSpan> splitLines(const DecodedText& decoded) {
    std::vector<LineSpan> lines(1);
    for (std::size_t i = 0; i < decoded.codepoints.size(); ++i) {
        const char32_t cp = decoded.codepoints[i];
        if (cp == U'\n') {
            lines.emplace_back();
        } else if (cp != U'\r') {
            lines.back().text.push_back(cp);
            lines.back().offsets.push_back(decoded.offsets[i]);
        }
    }
    return lines;
}

uint8_t blendCoverage(uint8_t dst, uint8_t src) {
    return static_cast<uint8_t>(dst + src - pixel::multiply(dst, src));
}

uint32_t premultiplied(uint8_t a, Color3B c) {
    auto mul = [a](uint8_t v) { return pixel::multiply(v, a); };
    return (uint32_t{a} << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

}  // namespace

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

TextLayout TextRenderer::layout(std::string_view utf8, const TextStyle& style) {
    TextLayout out;
    out.boxSize = {boxSide(style.dimensions.width, 0.0f, "width"),
                   boxSide(style.dimensions.height, 0.0f, "height")};
    if (!(style.fontSize > 0.0f) || style.fontSize > kMaxFontSize) {
        Log::format("Text: font size %g is outside (0, %g]; nothing drawn",
                    static_cast<double>(style.fontSize), static_cast<double>(kMaxFontSize));
        return out;
    }
    if (utf8.empty()) return out;
    const std::vector<FontFace*> chain = fonts_.chain(style.fontFile, style.fontSize);
    if (chain.empty()) return out;  // the library has named the font that failed

    const hb_language_t language = style.language.empty()
                                       ? HB_LANGUAGE_INVALID
                                       : hb_language_from_string(style.language.c_str(), -1);
    const std::vector<LineSpan> spans = splitLines(decodeUtf8(utf8));

    struct LineBox {
        ShapedLine shaped;
        int ascent = 0;
        int height = 0;
    };
    std::vector<LineBox> lines;
    lines.reserve(spans.size());
    float textWidth = 0.0f;
    int textHeight = 0;
    for (const LineSpan& span : spans) {
        LineBox box;
        box.shaped = shapeLine(span.text, span.offsets, chain, language);
        // Every line takes the primary font's metrics, whatever fonts draw on it: fallback
        // glyphs sit on the same baseline, and their fonts' taller line boxes (Arabic's is
        // twice the em) do not make a label taller than its own font at its size would.
        box.ascent = chain[0]->ascender();
        box.height = chain[0]->lineHeight();
        textWidth = std::max(textWidth, box.shaped.width);
        textHeight += box.height;
        lines.push_back(std::move(box));
    }

    out.lineCount = static_cast<int>(lines.size());
    out.textSize = {std::ceil(textWidth), static_cast<float>(textHeight)};
    out.boxSize = {boxSide(style.dimensions.width, out.textSize.width, "width"),
                   boxSide(style.dimensions.height, out.textSize.height, "height")};
    out.boxSize.width = std::min(out.boxSize.width, kMaxBoxSide);
    out.boxSize.height = std::min(out.boxSize.height, kMaxBoxSide);

    // Whole-pixel origins: the same text draws the same pixels in every alignment.
    float top = 0.0f;
    if (style.vAlign == TextVAlignment::Center) {
        top = std::floor((out.boxSize.height - out.textSize.height) / 2.0f);
    } else if (style.vAlign == TextVAlignment::Bottom) {
        top = out.boxSize.height - out.textSize.height;
    }
    for (int i = 0; i < out.lineCount; ++i) {
        const LineBox& line = lines[i];
        float left = 0.0f;
        if (style.hAlign == TextHAlignment::Center) {
            left = std::floor((out.boxSize.width - line.shaped.width) / 2.0f);
        } else if (style.hAlign == TextHAlignment::Right) {
            left = std::floor(out.boxSize.width - line.shaped.width);
        }
        const float baseline = top + static_cast<float>(line.ascent);
        for (const ShapedGlyph& g : line.shaped.glyphs) {
            out.glyphs.push_back({g.face, g.glyph, left + g.x, baseline - g.yOffset, g.cluster, i});
        }
        top += static_cast<float>(line.height);
    }
    return out;
}

Size TextRenderer::measure(std::string_view utf8, const TextStyle& style) {
    return layout(utf8, style).boxSize;
}

RenderedText TextRenderer::render(std::string_view utf8, const TextStyle& style) {
    const TextLayout text = layout(utf8, style);
    RenderedText out;
    out.size = text.boxSize;
    const int w = static_cast<int>(text.boxSize.width);
    const int h = static_cast<int>(text.boxSize.height);
    if (w <= 0 || h <= 0) return out;

    struct Ink {
        const FontFace::GlyphBitmap* bitmap;
        int x0, y0;  // its top-left in box pixels
    };
    std::vector<Ink> inks;
    inks.reserve(text.glyphs.size());
    constexpr int steps = FontFace::kSubpixelSteps;
    int left = 0, top = 0, right = w, bottom = h;  // the texture, in box pixels
    for (const PlacedGlyph& g : text.glyphs) {
        int x = static_cast<int>(std::floor(g.x));
        int sub = static_cast<int>(std::lround((g.x - static_cast<float>(x)) * steps));
        if (sub == steps) {
            ++x;
            sub = 0;
        }
        const FontFace::GlyphBitmap& bm = g.face->bitmap(g.glyph, sub);
        if (bm.width <= 0 || bm.rows <= 0) continue;
        const Ink ink{&bm, x + bm.left, static_cast<int>(std::lround(g.baseline)) - bm.top};
        left = std::min(left, ink.x0);
        top = std::min(top, ink.y0);
        right = std::max(right, ink.x0 + bm.width);
        bottom = std::max(bottom, ink.y0 + bm.rows);
        inks.push_back(ink);
    }
    // A box the caller set clips (a descender below a short box is dropped); where the box
    // comes from the text, ink past the lines (a fallback glyph deeper or taller than the
    // primary font's line) is kept by a texture larger than the box.
    const int spill = static_cast<int>(style.fontSize);
    if (style.dimensions.width > 0.0f) {
        left = 0;
        right = w;
    }
    if (style.dimensions.height > 0.0f) {
        top = 0;
        bottom = h;
    }
    left = std::max(left, -spill);
    top = std::max(top, -spill);
    right = std::min(right, w + spill);
    bottom = std::min(bottom, h + spill);
    const int tw = right - left, th = bottom - top;

    std::vector<uint8_t> mask(static_cast<std::size_t>(tw) * th, 0);
    for (const Ink& ink : inks) {
        const FontFace::GlyphBitmap& bm = *ink.bitmap;
        const int x0 = ink.x0 - left, y0 = ink.y0 - top;
        const int cx0 = std::max(0, -x0), cx1 = std::min(bm.width, tw - x0);
        const int cy0 = std::max(0, -y0), cy1 = std::min(bm.rows, th - y0);
        for (int yy = cy0; yy < cy1; ++yy) {
            const uint8_t* src = bm.coverage.data() + static_cast<std::size_t>(yy) * bm.width;
            uint8_t* dst = mask.data() + static_cast<std::size_t>(y0 + yy) * tw + x0;
            for (int xx = cx0; xx < cx1; ++xx) dst[xx] = blendCoverage(dst[xx], src[xx]);
        }
    }

    std::vector<uint32_t> pixels(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) pixels[i] = premultiplied(mask[i], style.color);
    out.texture = std::make_shared<const Texture>(
        tw, th, std::move(pixels), "text:" + style.fontFile + "@" + formatReal(style.fontSize));
    out.textureOrigin = {static_cast<float>(left), static_cast<float>(top)};
    return out;
}

}  // namespace engine
