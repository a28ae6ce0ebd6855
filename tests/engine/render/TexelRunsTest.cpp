/*
 * Checks the blit that works by runs, and the row blend it has to agree with. The first test
 * builds a premultiplied texture with known stretches of alpha, has it analysed into runs and
 * compares blitRuns with a plain overRow of the same window. The second compares overRow with the
 * formula worked out channel by channel, which the first test relies on because overRow is its
 * reference.
 */
#include "engine/render/TexelRuns.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelMath.h"

using namespace engine;

// Copying opaque runs, skipping transparent ones and blending mixed ones gives the
// same pixels as blending every texel, for any window of the texture.
TEST(TexelRuns, BlitEqualsBlendingEveryTexel) {
    const int w = 40, h = 6;
    std::vector<uint32_t> tex(w * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each row has 12 opaque texels, 8 clear ones and 3 opaque ones, then alpha that
            // changes with position: at x 23, y 0 it is 851 & 0xFF = 83.
            uint32_t a = x < 12   ? 255
                         : x < 20 ? 0
                         : x < 23 ? 255
                                  : uint32_t((x * 37 + y * 11) & 0xFF);
            // Colours are multiplied by alpha, so a clear texel is all zero and skipping it equals
            // blending it.
            tex[y * w + x] = (a << 24) | (pixel::multiply(200, a) << 16) |
                             (pixel::multiply(x * 6, a) << 8) | pixel::multiply(90, a);
        }
    }
    std::optional<TexelRuns> runs = TexelRuns::analyse(tex.data(), w, h, w);
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->row(0).front().kind, TexelRuns::Opaque);
    EXPECT_EQ(runs->row(0)[1].kind, TexelRuns::Transparent);
    EXPECT_EQ(runs->row(0)[2].kind, TexelRuns::Mixed);  // the 3 opaque texels joined it

    struct Window {
        int x0, y0, w, h;
    };
    for (const Window& win : {Window{0, 0, w, h}, Window{5, 1, 20, 4}, Window{15, 2, 25, 1}}) {
        // Both buffers start from the same non-zero, half-transparent pixel, and they are compared
        // whole, so a write outside the window fails too.
        std::vector<uint32_t> fast(64 * 8, 0x80402010u), slow = fast;
        blitRuns(*runs, tex.data(), w, win.x0, win.y0, win.w, win.h, fast.data(), 64, 3, 1);
        for (int y = 0; y < win.h; ++y) {
            // The second window begins inside the opaque run and ends among the mixed texels, so
            // runs have to be cut at both sides.
            const uint32_t* src = tex.data() + (win.y0 + y) * w + win.x0;
            pixel::overRow(src, slow.data() + (1 + y) * 64 + 3, win.w);
        }
        EXPECT_EQ(fast, slow);
    }
    // Alpha flickering texel by texel stays one mixed run per row, not 64.
    std::vector<uint32_t> noise(64 * 4);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = i % 2 ? 0xFF000000u : 0u;
    std::optional<TexelRuns> merged = TexelRuns::analyse(noise.data(), 64, 4, 64);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->row(2).size(), 1u);
    EXPECT_EQ(merged->mixedShare(), 1.0);
}

TEST(PixelMath, OverRowMatchesTheFormulaPerChannel) {
    // src + dst * (255 - srcAlpha) / 255, rounded, over every alpha the row can have.
    std::vector<uint32_t> src(256), dst(256), out;
    for (uint32_t a = 0; a < 256; ++a) {
        src[a] = (a << 24) | (pixel::multiply(a, 180) << 16) | (pixel::multiply(a, 30) << 8) |
                 pixel::multiply(a, 255);
        // With an opaque destination the alpha channel must come out as 255 for every source
        // alpha: a + (255 - a).
        dst[a] = 0xFF000000u | (a << 16) | ((255 - a) << 8) | 77;
    }
    out = dst;
    pixel::overRow(src.data(), out.data(), 256);
    for (int i = 0; i < 256; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t s = (src[i] >> shift) & 0xFF, d = (dst[i] >> shift) & 0xFF;
            uint32_t expected =
                std::min<uint32_t>(255, s + pixel::multiply(d, 255 - (src[i] >> 24)));
            ASSERT_EQ((out[i] >> shift) & 0xFF, expected) << i << " " << shift;
        }
    }
}
