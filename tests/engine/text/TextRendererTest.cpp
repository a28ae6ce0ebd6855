/*
 * Tests the path from a UTF-8 string and a TextStyle to placed glyphs, a measured size and a
 * texture. layout() exposes each glyph's face, position and first byte offset, which is how the
 * tests check shaping, direction and font fallback; render() is judged by its pixels and measure()
 * by its agreement with the other two. The renderer draws its faces from the FontLibrary it is
 * given, so changing the library's fallbacks changes what later calls produce. Most tests need the
 * installed Noto fonts and are skipped without them.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using test::kNotoArabic;
using test::kNotoCjk;
using test::kNotoDevanagari;
using test::kNotoSans;

// A label in Noto Sans with the game's fallbacks behind it, the way the
// resource pack sets them up with GROBOLD.ttf in front.
class TextRendererTest : public ::testing::Test {
  protected:
    // The whole set is required before any test runs, because a missing font would move text to
    // another face and change glyphs and sizes. The primary font is left out of the fallbacks,
    // which are listed in the order they are to be tried.
    void SetUp() override {
        for (const std::string& f : {kNotoSans, kNotoArabic, kNotoDevanagari, kNotoCjk}) {
            if (!test::fileExists(f)) GTEST_SKIP() << "font not installed: " << f;
        }
        Log::setEchoToStderr(false);
        Log::clear();
        fonts.setFallbacks({kNotoArabic, kNotoDevanagari, kNotoCjk});
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    TextStyle style(float size = 24.0f) const {
        TextStyle s;
        s.fontFile = kNotoSans;
        s.fontSize = size;
        return s;
    }

    // Glyphs of the layout whose first character starts at byte offset cluster.
    static std::vector<PlacedGlyph> glyphsOf(const TextLayout& l, uint32_t cluster) {
        // One character may give several glyphs and several characters may share one, so callers
        // check the size of the result before they index it.
        std::vector<PlacedGlyph> out;
        for (const PlacedGlyph& g : l.glyphs) {
            if (g.cluster == cluster) out.push_back(g);
        }
        return out;
    }

    // Counts pixels with any coverage at all; the alpha is in the top byte. No texture counts as
    // no ink.
    static int inkPixels(const RenderedText& r) {
        if (!r.texture) return 0;
        return static_cast<int>(std::count_if(r.texture->pixels().begin(),
                                              r.texture->pixels().end(),
                                              [](uint32_t p) { return (p >> 24) != 0; }));
    }

    FontLibrary fonts;
    // Bound to fonts by reference, so fonts is declared first and outlives it.
    TextRenderer renderer{fonts};
};

// A golden image's name with the text and layout that produce it. An empty box leaves the size to
// the text.
struct GoldenCase {
    const char* name;
    const char* text;
    TextHAlignment h;
    TextVAlignment v;
    Size box;
};

TEST_F(TextRendererTest, MatchesGoldenImages) {
    using H = TextHAlignment;
    using V = TextVAlignment;
    const GoldenCase cases[] = {
        {"align_left_top", "Level\nCompleted", H::Left, V::Top, {140, 90}},
        {"align_center_center", "Level\nCompleted", H::Center, V::Center, {140, 90}},
        {"align_right_bottom", "Level\nCompleted", H::Right, V::Bottom, {140, 90}},
        {"multiline", "Spot the\ndifference\n5 / 7", H::Center, V::Top, {}},
        {"latin_accents", "Ça déjà Größe Año ĳs", H::Left, V::Top, {}},
        {"chinese", "关卡完成", H::Left, V::Top, {}},
        {"japanese", "レベルクリア", H::Left, V::Top, {}},
        {"korean", "레벨 완료", H::Left, V::Top, {}},
        {"arabic", "المستوى 12", H::Left, V::Top, {}},
        {"hindi", "स्तर पूरा क्षत्रिय", H::Left, V::Top, {}},
        {"russian", "Уровень пройден", H::Left, V::Top, {}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle s = style(20.0f);
        s.hAlign = c.h;
        s.vAlign = c.v;
        s.dimensions = c.box;
        // The strings are drawn at 20 pixels, and each must match its stored image as well as the
        // rules below.
        const RenderedText r = renderer.render(c.text, s);
        ASSERT_TRUE(r.texture);
        // The texture covers the box, and more only where ink spills past it.
        EXPECT_LE(r.textureOrigin.x, 0.0f);
        // The origin is the texture's corner relative to the box, so it is zero or negative: ink
        // that spills out on the left or top moves it outwards.
        EXPECT_LE(r.textureOrigin.y, 0.0f);
        EXPECT_GE(r.texture->width() + r.textureOrigin.x, r.size.width);
        EXPECT_GE(r.texture->height() + r.textureOrigin.y, r.size.height);
        // Keeps a blank result from passing on the strength of a blank stored image.
        EXPECT_GT(inkPixels(r), 50);
        // The comparison answers with an empty string on a match, so a failure prints its message.
        EXPECT_EQ(test::compareWithGolden(*r.texture, c.name), "");
    }
    // front() is evaluated only when the check fails, which is when there is a line to show.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

TEST_F(TextRendererTest, AlignmentMovesTheLinesInsideTheBox) {
    TextStyle s = style(20.0f);
    s.dimensions = {200, 100};
    // Measured without a box, this is the size of the text alone. The space left in the 200x100
    // box is what the alignment hands out: none, half or all of it before the text.
    const Size text = renderer.measure("Level", style(20.0f));
    // Changes the captured style on each call, so both alignments are set every time.
    auto firstGlyph = [&](TextHAlignment h, TextVAlignment v) {
        s.hAlign = h;
        s.vAlign = v;
        const TextLayout l = renderer.layout("Level", s);
        EXPECT_EQ(l.boxSize, Size(200, 100));
        return l.glyphs.front();
    };
    const PlacedGlyph leftTop = firstGlyph(TextHAlignment::Left, TextVAlignment::Top);
    const PlacedGlyph mid = firstGlyph(TextHAlignment::Center, TextVAlignment::Center);
    const PlacedGlyph rightBottom = firstGlyph(TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_FLOAT_EQ(leftTop.x, 0.0f);
    EXPECT_NEAR(mid.x, (200 - text.width) / 2, 1.0f);
    EXPECT_NEAR(rightBottom.x, 200 - text.width, 1.0f);
    // Glyphs carry baselines and not top edges, so the vertical shift is taken as a difference
    // from the top-aligned layout. The ascender then cancels out.
    EXPECT_NEAR(mid.baseline - leftTop.baseline, (100 - text.height) / 2, 1.0f);
    EXPECT_NEAR(rightBottom.baseline - leftTop.baseline, 100 - text.height, 0.01f);
}

// Heights are whole multiples of the primary font's line height, with nothing extra between lines
// or after the last.
TEST_F(TextRendererTest, LinesStackByTheFontsLineHeight) {
    const FontFace* primary = fonts.face(kNotoSans, 20.0f);
    ASSERT_TRUE(primary);
    const TextLayout one = renderer.layout("Level", style(20.0f));
    const TextLayout three = renderer.layout("Level\nis\ndone", style(20.0f));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.textSize.height, primary->lineHeight());
    EXPECT_EQ(three.lineCount, 3);
    EXPECT_EQ(three.textSize.height, 3 * primary->lineHeight());
    // A carriage return before the line feed must take no width and start no line of its own.
    EXPECT_EQ(renderer.measure("Level\r\nis\r\ndone", style(20.0f)), three.boxSize);
    // A blank line still takes its height.
    EXPECT_EQ(renderer.measure("a\n\nb", style(20.0f)).height, 3 * primary->lineHeight());
}

TEST_F(TextRendererTest, FallbackGlyphsSitOnThePrimaryFontsLines) {
    // The game's own font has a short line box (1.1 em); Arabic's is twice the em.
    const std::string grobold = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources/GROBOLD.ttf";
    // This font is part of the source tree, so its absence is a failure and not a reason to skip.
    ASSERT_TRUE(test::fileExists(grobold));
    TextStyle s = style(20.0f);
    s.fontFile = grobold;
    s.hAlign = TextHAlignment::Center;
    const FontFace* primary = fonts.face(grobold, 20.0f);
    ASSERT_TRUE(primary);
    const int line = primary->lineHeight();
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"اكشف\nواحدًا", 2}, {"एक\nदिखाएँ", 2},   {"하나\n공개", 2},
                 {"المستوى 20", 1},  {"Level مستوى", 1}, {"खेल रुका", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout l = renderer.layout(c.text, s);
        EXPECT_EQ(l.textSize.height, c.lines * line);
        for (const PlacedGlyph& g : l.glyphs) {
            // Lines are numbered from 0, so the first baseline lies one ascender below the top and
            // each later one a line height further down. A fallback font's own metrics must not
            // enter into it, or mixed lines would be spaced unevenly.
            EXPECT_FLOAT_EQ(g.baseline, float(primary->ascender() + g.line * line));
        }
        // Ink past the lines is drawn, not cut: the same coverage as in a roomy box.
        const RenderedText own = renderer.render(c.text, s);
        TextStyle roomy = s;
        // 40 more in each direction puts a whole 20 pixels on every side of the centred text. The
        // glyphs keep their place within a pixel, so the sums of alpha can be compared exactly.
        roomy.dimensions = {own.size.width + 40.0f, own.size.height + 40.0f};
        roomy.vAlign = TextVAlignment::Center;
        const RenderedText inBox = renderer.render(c.text, roomy);
        ASSERT_TRUE(own.texture && inBox.texture);
        auto coverage = [](const Texture& t) {
            long sum = 0;
            for (uint32_t p : t.pixels()) sum += p >> 24;
            return sum;
        };
        // If ink were cut at the edge of the tight version, its sum would be the smaller one.
        EXPECT_EQ(coverage(*own.texture), coverage(*inBox.texture));
    }
    // Arabic's yeh reaches below this font's descender: the texture grows past the box there.
    const RenderedText deep = renderer.render("إضافي", s);
    ASSERT_TRUE(deep.texture);
    // Height plus origin is the texture's lower edge measured in the box.
    EXPECT_GT(deep.texture->height() + deep.textureOrigin.y, deep.size.height);
}

TEST_F(TextRendererTest, ArabicJoinsAndReadsRightToLeft) {
    const std::string word = "مرحبا";  // first letter: meem, bytes 0-1
    const TextLayout joined = renderer.layout(word, style());
    ASSERT_FALSE(joined.glyphs.empty());
    EXPECT_EQ(joined.glyphs.front().face->path(), kNotoArabic);
    // The glyph furthest right must come from byte 0, since an Arabic word starts at the right.
    const auto rightmost =
        std::max_element(joined.glyphs.begin(), joined.glyphs.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
    EXPECT_EQ(rightmost->cluster, 0u);
    // Joined, the first letter takes its initial form, not the one it has alone.
    const TextLayout alone = renderer.layout("م", style());
    ASSERT_EQ(alone.glyphs.size(), 1u);
    ASSERT_EQ(glyphsOf(joined, 0).size(), 1u);
    // Different glyph numbers for the same letter show that the joining forms were applied.
    // Without shaping the two would be equal.
    EXPECT_NE(glyphsOf(joined, 0)[0].glyph, alone.glyphs[0].glyph);
}

TEST_F(TextRendererTest, LatinDigitsInArabicStayLeftToRightOnTheLeft) {
    const std::string text = "المستوى 12";
    // The seven letters take two bytes each, so they fill bytes 0 to 13; the space is at 14, the 1
    // at 15 and the 2 at 16.
    const uint32_t one = static_cast<uint32_t>(text.find('1'));
    const TextLayout l = renderer.layout(text, style());
    ASSERT_EQ(glyphsOf(l, one).size(), 1u);
    ASSERT_EQ(glyphsOf(l, one + 1).size(), 1u);
    const float x1 = glyphsOf(l, one)[0].x;
    const float x2 = glyphsOf(l, one + 1)[0].x;
    EXPECT_LT(x1, x2);
    for (const PlacedGlyph& g : l.glyphs) {
        // Takes in the letters and leaves out the space. Every letter has to lie to the right of
        // both digits.
        if (g.cluster < one - 1) {
            EXPECT_GT(g.x, x2) << "letter at byte " << g.cluster;
        }
    }
}

TEST_F(TextRendererTest, MixedHebrewAndLatinReachTheScreenInBidiOrder) {
    const std::string hebrew = "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
    if (!test::fileExists(hebrew)) GTEST_SKIP() << "font not installed: " << hebrew;
    // Replaces the fixture's list, with the Hebrew font tried first.
    fonts.setFallbacks({hebrew, kNotoArabic});
    // Byte offsets, left to right on screen: "a(b)" stays whole between the two letters.
    const TextLayout mixed = renderer.layout("ש a(b) ג", style());
    std::vector<uint32_t> clusters;
    for (const PlacedGlyph& g : mixed.glyphs) clusters.push_back(g.cluster);
    // The Hebrew letters start at bytes 0 and 8 and the spaces are at 2 and 7. The line runs right
    // to left, so byte 8 comes first, while bytes 3 to 6 keep their order as one left-to-right
    // stretch.
    EXPECT_EQ(clusters, (std::vector<uint32_t>{8, 7, 3, 4, 5, 6, 2, 0}));
    // Positions rise along the list, so the glyphs are stored in the order they appear on screen.
    for (std::size_t i = 1; i < mixed.glyphs.size(); ++i)
        EXPECT_GT(mixed.glyphs[i].x, mixed.glyphs[i - 1].x);
    // A bracket inside right-to-left text is drawn mirrored, so it still opens towards
    // what it encloses.
    const TextLayout rtl = renderer.layout("אב (גד) הו", style());
    const TextLayout ltr = renderer.layout(")", style());
    // Byte 5 is the opening bracket: two letters of two bytes and a space come before it. It has
    // to use the very glyph that a closing bracket has in left-to-right text.
    ASSERT_EQ(glyphsOf(rtl, 5).size(), 1u);
    ASSERT_EQ(ltr.glyphs.size(), 1u);
    EXPECT_EQ(glyphsOf(rtl, 5)[0].face, ltr.glyphs[0].face);
    EXPECT_EQ(glyphsOf(rtl, 5)[0].glyph, ltr.glyphs[0].glyph);
}

// The first three strings are a consonant, a virama and a consonant, three code points each. Drawn
// one by one they would give as many glyphs as code points, so a lower count shows that the font's
// conjuncts were used.
TEST_F(TextRendererTest, DevanagariConjunctsShapeToFewerGlyphs) {
    for (const char* text : {"क्ष", "त्र", "ज्ञ", "स्तर"}) {
        SCOPED_TRACE(text);
        const TextLayout l = renderer.layout(text, style());
        const std::size_t codepoints = decodeUtf8(text).codepoints.size();
        ASSERT_FALSE(l.glyphs.empty());
        EXPECT_EQ(l.glyphs.front().face->path(), kNotoDevanagari);
        EXPECT_LT(l.glyphs.size(), codepoints);
        // Glyph 0 is a font's missing-character box, so this rules out a count that is low for the
        // wrong reason.
        for (const PlacedGlyph& g : l.glyphs) EXPECT_NE(g.glyph, 0u);
    }
}

TEST_F(TextRendererTest, EachScriptFindsItsFallbackFont) {
    struct Case {
        const char* text;
        const std::string& font;
    };
    // Cyrillic is expected in the primary font, so a script other than Latin does not by itself
    // lead to a fallback.
    const Case cases[] = {{"Niveau", kNotoSans}, {"Уровень", kNotoSans}, {"关卡", kNotoCjk},
                          {"レベル", kNotoCjk},  {"레벨", kNotoCjk},     {"स्तर", kNotoDevanagari},
                          {"مستوى", kNotoArabic}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout l = renderer.layout(c.text, style());
        ASSERT_FALSE(l.glyphs.empty());
        for (const PlacedGlyph& g : l.glyphs) {
            EXPECT_EQ(g.face->path(), c.font);
            EXPECT_NE(g.glyph, 0u);
        }
    }
    // One line mixing the primary and a fallback keeps each in its own font.
    const TextLayout mixed = renderer.layout("Level 关卡", style());
    EXPECT_EQ(glyphsOf(mixed, 0)[0].face->path(), kNotoSans);
    // Level and the space take bytes 0 to 5, so the first Han character starts at 6.
    EXPECT_EQ(glyphsOf(mixed, 6)[0].face->path(), kNotoCjk);
}

TEST_F(TextRendererTest, LanguageTagPicksRegionalHanForms) {
    // 直 is drawn differently in Japan and mainland China; the CJK font knows both.
    TextStyle ja = style();
    ja.language = "ja";
    TextStyle zh = style();
    zh.language = "zh-Hans";
    // The same single code point is laid out twice and only the language differs, so a change of
    // glyph can come only from the tag.
    const TextLayout a = renderer.layout("直", ja);
    const TextLayout b = renderer.layout("直", zh);
    ASSERT_EQ(a.glyphs.size(), 1u);
    ASSERT_EQ(b.glyphs.size(), 1u);
    EXPECT_NE(a.glyphs[0].glyph, b.glyphs[0].glyph);
}

TEST_F(TextRendererTest, MissingCharacterDrawsThePrimaryFontsBox) {
    const std::string text = "a\U0010FFFDb";  // a private-use code point no font has
    const TextLayout l = renderer.layout(text, style());
    // The unknown character takes the four bytes after the a, so its cluster is 1.
    ASSERT_EQ(glyphsOf(l, 1).size(), 1u);
    EXPECT_EQ(glyphsOf(l, 1)[0].glyph, 0u);
    // Once every fallback has been tried without success, the box comes from the primary font and
    // not from the last one asked.
    EXPECT_EQ(glyphsOf(l, 1)[0].face->path(), kNotoSans);
    const RenderedText box = renderer.render("\U0010FFFD", style());
    EXPECT_GT(box.size.width, 0);
    // The box must really be visible; advancing by its width alone would not do.
    EXPECT_GT(inkPixels(box), 10);
}

TEST_F(TextRendererTest, InvalidUtf8DrawsLikeReplacementCharacters) {
    // The number of replacements follows the bytes. A sequence cut short counts as one, so e4 b8
    // before the line break gives one and the stray ad after it another. Bytes that can start no
    // valid sequence count singly, which gives three for the surrogate and two for the overlong
    // slash. Some literals are split because a hex escape would otherwise swallow the letters c
    // and d that follow it.
    const struct {
        const char* bad;
        const char* replaced;
    } cases[] = {
        {"ab\xff"
         "cd",
         "ab\uFFFD"
         "cd"},
        {"ab\xc3", "ab\uFFFD"},  // cut short at the end
        {"\xed\xa0\x80"
         "x",
         "\uFFFD\uFFFD\uFFFDx"},               // a surrogate
        {"\xc0\xaf", "\uFFFD\uFFFD"},          // overlong '/'
        {"\xe4\xb8\n\xad", "\uFFFD\n\uFFFD"},  // a line break inside a sequence
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.replaced);
        const RenderedText bad = renderer.render(c.bad, style());
        // Equal size and pixels mean that broken input takes the same path as a real U+FFFD, with
        // nothing dropped or added.
        const RenderedText good = renderer.render(c.replaced, style());
        ASSERT_TRUE(bad.texture);
        EXPECT_EQ(bad.size, good.size);
        EXPECT_EQ(bad.texture->pixels(), good.texture->pixels());
    }
}

TEST_F(TextRendererTest, EmptyTextHasNoSizeAndNoTexture) {
    // Without a box the size comes from the text alone, so an empty string has none and yields no
    // texture. Callers therefore have to expect a null texture.
    EXPECT_EQ(renderer.measure("", style()), Size(0, 0));
    const RenderedText r = renderer.render("", style());
    EXPECT_FALSE(r.texture);
    EXPECT_EQ(r.size, Size(0, 0));
    EXPECT_EQ(renderer.measure("\n", style()).width, 0.0f);
    // A box keeps its size: a blank, fully transparent texture.
    TextStyle boxed = style();
    boxed.dimensions = {50, 20};
    const RenderedText blank = renderer.render("", boxed);
    ASSERT_TRUE(blank.texture);
    EXPECT_EQ(blank.size, Size(50, 20));
    EXPECT_EQ(inkPixels(blank), 0);
}

TEST_F(TextRendererTest, MeasureMatchesRenderAndOutputRepeatsExactly) {
    // This line needs all four fonts, so the sizes and bytes compared below cover the fallbacks
    // too.
    const char* text = "Level 3 — 关卡 مستوى 3 स्तर";
    const RenderedText first = renderer.render(text, style());
    EXPECT_EQ(renderer.measure(text, style()), first.size);
    // A fresh library (nothing cached) produces the same bytes.
    FontLibrary other;
    other.setFallbacks(fonts.fallbacks());
    TextRenderer again(other);
    const RenderedText second = again.render(text, style());
    ASSERT_TRUE(first.texture && second.texture);
    EXPECT_EQ(first.texture->pixels(), second.texture->pixels());
    // Rendered once more with the faces already cached, which must not change the result either.
    EXPECT_EQ(renderer.render(text, style()).texture->pixels(), first.texture->pixels());
}

TEST_F(TextRendererTest, ColourIsPremultiplied) {
    TextStyle s = style();
    s.color = {200, 100, 0};
    const RenderedText r = renderer.render("H", s);
    ASSERT_TRUE(r.texture);
    bool sawPartial = false;
    for (uint32_t p : r.texture->pixels()) {
        const int a = p >> 24, red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        // Each channel is the colour times alpha over 255, and adding 127 rounds it to the nearest
        // value. With alpha 128, red is (25600 + 127) / 255 = 100 and green is 50.
        EXPECT_EQ(red, (200 * a + 127) / 255);
        EXPECT_EQ(green, (100 * a + 127) / 255);
        EXPECT_EQ(blue, 0);
        // Pixels that are empty or fully covered would match even without correct rounding, so at
        // least one in between must turn up.
        sawPartial |= a > 0 && a < 255;
    }
    EXPECT_TRUE(sawPartial) << "expected antialiased edges";
}

TEST_F(TextRendererTest, TextLargerThanItsBoxIsClipped) {
    TextStyle s = style();
    // The lines themselves are too large here, so the texture stays at exactly 10x10. That differs
    // from ink that merely reaches past lines that fit, where the texture grows.
    s.dimensions = {10, 10};
    const RenderedText r = renderer.render("Completed", s);
    ASSERT_TRUE(r.texture);
    EXPECT_EQ(r.texture->width(), 10);
    EXPECT_EQ(r.texture->height(), 10);
}

TEST_F(TextRendererTest, UnusableFontOrSizeIsLoggedNotFatal) {
    // A missing primary font: the fallbacks still draw, and the file is named once.
    TextStyle missing = style();
    missing.fontFile = "/nonexistent/GROBOLD.ttf";
    EXPECT_GT(inkPixels(renderer.render("关卡", missing)), 0);
    // The second call looks for the missing file again, yet the count below allows it only one
    // line.
    renderer.render("关卡", missing);
    const auto lines = Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("/nonexistent/GROBOLD.ttf") != std::string::npos;
                            }),
              1);
    // No font at all: nothing to draw.
    FontLibrary bare;
    // This library has no fallbacks, so the missing primary font leaves nothing to draw with. The
    // result is the same as for empty text.
    TextRenderer lonely(bare);
    EXPECT_EQ(lonely.measure("Level", missing), Size(0, 0));
    EXPECT_FALSE(lonely.render("Level", missing).texture);

    // Zero, negative, huge and NaN sizes all give an empty result. NaN is listed because it fails
    // every ordinary comparison, so a check such as size <= 0 would let it through.
    for (float size : {0.0f, -3.0f, 5000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(size);
        // Cleared each round so that every size has to produce a message of its own.
        Log::clear();
        EXPECT_EQ(renderer.measure("Level", style(size)), Size(0, 0));
        EXPECT_FALSE(renderer.render("Level", style(size)).texture);
        EXPECT_FALSE(Log::lines().empty());
    }
}

}  // namespace
}  // namespace engine
