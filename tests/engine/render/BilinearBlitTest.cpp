#include "engine/render/BilinearBlit.h"

#include <pixman.h>  // the reference our own loop is held to

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/PixelScalar.h"

using namespace engine;

namespace {

using pixel::multiply;

// blitBilinear's pixel -> texel matrix for a w x h picture centred on the origin, scaled by
// (sx, sy), turned by the angle whose cosine and sine are cs and sn, and moved to (x, y).
std::array<double, 6> pixelToTexel(int w, int h, double cs, double sn, double sx, double sy,
                                   double x, double y) {
    double a = cs * sx, b = sn * sx, cc = -sn * sy, d = cs * sy;
    double ox = -w / 2.0, oy = -h / 2.0;
    double tx = a * ox + cc * oy + x, ty = b * ox + d * oy + y;
    double det = a * d - b * cc;
    return {
        d / det, -b / det, -cc / det, a / det, (cc * ty - d * tx) / det, (b * tx - a * ty) / det};
}

// Premultiplied texels with every kind of alpha, from a fixed little generator.
std::vector<uint32_t> texels(int w, int h, uint32_t seed) {
    std::vector<uint32_t> out(std::size_t(w) * h);
    for (uint32_t& p : out) {
        seed = seed * 1664525u + 1013904223u;
        uint32_t a = (seed >> 24) % 3 == 0 ? 0 : (seed >> 24) % 3 == 1 ? 255 : (seed >> 16) & 0xFF;
        p = (a << 24) | (multiply((seed >> 8) & 0xFF, a) << 16) | (multiply(seed & 0xFF, a) << 8) |
            multiply((seed >> 4) & 0xFF, a);
    }
    return out;
}

// pixman's bilinear filter with transparent surroundings: what Edges::Fade promises.
void reference(std::vector<uint32_t> src, int w, int h, const double m[6], uint32_t* target, int tw,
               int th, Color4B c, bool additive) {
    for (uint32_t& p : src) {  // tint first; a linear filter commutes with it
        p = (p & 0xFF000000u) | (multiply((p >> 16) & 0xFF, c.r) << 16) |
            (multiply((p >> 8) & 0xFF, c.g) << 8) | multiply(p & 0xFF, c.b);
    }
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, src.data(), w * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, tw, th, target, tw * 4);
    pixman_f_transform f{};
    f.m[0][0] = m[0], f.m[0][1] = m[2], f.m[0][2] = m[4];
    f.m[1][0] = m[1], f.m[1][1] = m[3], f.m[1][2] = m[5];
    f.m[2][2] = 1;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_color_t alpha{0, 0, 0, uint16_t(c.a * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
    pixman_image_composite32(additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0,
                             0, tw, th);
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
}

int maxDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst,
                             std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    return worst;
}

}  // namespace

// Turned, scaled, mirrored, tiny and huge: our loop agrees with pixman to a few levels
// and touches nothing outside its box (run under a sanitizer to see that too).
TEST(BilinearBlit, AgreesWithPixmanUnderAnyTransform) {
    struct Case {
        const char* what;
        int w, h;
        double degrees, sx, sy, x, y;
    };
    const Case cases[] = {
        {"turned", 17, 9, 33, 1, 1, 20.3, 14.7},       {"scaled up", 5, 4, 0, 5.5, 3.25, 4.2, 6.9},
        {"scaled down", 40, 31, 0, 0.37, 0.41, 3, 2},  {"mirrored", 12, 7, 0, -1, 1, 30.5, 10},
        {"upside down", 12, 7, 180, 1.3, 1.3, 30, 25}, {"one texel", 1, 1, 20, 9, 9, 20, 16},
        {"one row", 13, 1, 70, 2, 3, 22, 8},           {"sliver", 3, 9, 89.9, 0.8, 6, 24, 18},
    };
    const Color4B colours[] = {{255, 255, 255, 255}, {255, 120, 40, 160}, {0, 0, 0, 90}};
    const int tw = 48, th = 32;
    uint32_t seed = 1;
    for (const Case& c : cases) {
        for (const Color4B& colour : colours) {
            for (bool additive : {false, true}) {
                SCOPED_TRACE(c.what);
                std::vector<uint32_t> src = texels(c.w, c.h, seed++);
                const double r = c.degrees * M_PI / 180;
                const std::array<double, 6> m =
                    pixelToTexel(c.w, c.h, std::cos(r), std::sin(r), c.sx, c.sy, c.x, c.y);
                std::vector<uint32_t> ours(tw * th + 2 * tw, 0x40302010u), theirs;
                theirs.assign(ours.begin() + tw, ours.end() - tw);
                // A guard row on each side: the loop must leave them alone.
                uint32_t* target = ours.data() + tw;
                std::vector<uint32_t> padded = padTexels({src.data(), c.w, c.h, c.w}, Edges::Fade);
                blitBilinear(padded.data(), c.w, c.h, m.data(), {target, tw, 0, 0, tw, th}, colour,
                             additive, Edges::Fade);
                reference(src, c.w, c.h, m.data(), theirs.data(), tw, th, colour, additive);
                std::vector<uint32_t> inside(ours.begin() + tw, ours.end() - tw);
                EXPECT_LE(maxDifference(inside, theirs), 3);
                for (int i = 0; i < tw; ++i) {
                    ASSERT_EQ(ours[i], 0x40302010u);
                    ASSERT_EQ(ours[ours.size() - 1 - i], 0x40302010u);
                }
            }
        }
    }
}

TEST(BilinearBlit, CrispEdgesStopAtThePixelCentresInside) {
    // A 4 x 2 opaque picture magnified three times at a whole-pixel spot: exactly
    // 12 x 6 pixels change, and the corners keep the corner texels' colours.
    std::vector<uint32_t> src = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                                 0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF};
    const double m[6] = {1 / 3.0, 0, 0, 1 / 3.0, -2 / 3.0, -1 / 3.0};  // pixel (2, 1) -> texel 0
    std::vector<uint32_t> target(20 * 10, 0);
    std::vector<uint32_t> padded = padTexels({src.data(), 4, 2, 4}, Edges::Crisp);
    blitBilinear(padded.data(), 4, 2, m, {target.data(), 20, 0, 0, 20, 10}, {255, 255, 255, 255},
                 false, Edges::Crisp);
    int changed = 0;
    for (uint32_t p : target) changed += p != 0;
    EXPECT_EQ(changed, 12 * 6);
    EXPECT_EQ(target[1 * 20 + 2], 0xFFFF0000u);
    EXPECT_EQ(target[6 * 20 + 13], 0xFFFFFFFFu);
    EXPECT_EQ(target[1 * 20 + 1], 0u);
}

// Quarter and half turns take table-driven roads; they must give the per-pixel road's bytes
// exactly, over a busy target, for any scale, mirroring, tint, blend, edge and clip, whether
// the turn's cosine is exactly 0 or cos(90 degrees) rounded.
TEST(BilinearBlit, TurnedByQuartersGivesThePerPixelRoadsBytes) {
    struct Case {
        const char* what;
        int w, h;
        double degrees, sx, sy, x, y;
        bool exactTurn;
    };
    const Case cases[] = {
        {"quarter", 17, 9, 90, 1, 1, 20.3, 14.7, true},
        {"quarter, cosine rounded", 17, 9, 90, 1, 1, 20.3, 14.7, false},
        {"stretched", 9, 14, 90, 2.37, 1.6, 24.5, 16, false},
        {"squeezed", 40, 31, -90, 0.41, 0.73, 23, 15.2, true},
        {"mirrored", 12, 7, 90, -1.5, 2.25, 30.5, 10, false},
        {"flipped", 12, 7, 270, 1.75, -1.2, 21, 17.5, true},
        {"both", 6, 11, -90, -3.1, -2.6, 25, 16.4, false},
        {"half turn", 13, 8, 180, 1.9, 1.3, 24.2, 15.8, true},
        {"one texel", 1, 1, 90, 9, 5, 20, 16, false},
        {"one column", 1, 13, 90, 2, 1.7, 22, 8, true},
        {"hanging out", 30, 20, 90, 1.8, 1.4, 3.5, 28, false},
    };
    const Color4B colours[] = {{255, 255, 255, 255}, {255, 120, 40, 160}, {30, 200, 90, 255}};
    const int tw = 48, th = 32;
    const int boxes[][4] = {{0, 0, tw, th}, {5, 3, 41, 27}};
    uint32_t seed = 7;
    for (const Case& c : cases) {
        std::vector<uint32_t> src = texels(c.w, c.h, seed++);
        double r = c.degrees * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        if (c.exactTurn) cs = std::round(cs), sn = std::round(sn);
        const std::array<double, 6> m = pixelToTexel(c.w, c.h, cs, sn, c.sx, c.sy, c.x, c.y);
        for (Edges edges : {Edges::Fade, Edges::Crisp}) {
            std::vector<uint32_t> padded = padTexels({src.data(), c.w, c.h, c.w}, edges);
            for (const Color4B& colour : colours) {
                for (bool additive : {false, true}) {
                    for (const auto& box : boxes) {
                        SCOPED_TRACE(::testing::Message()
                                     << c.what << (edges == Edges::Fade ? " fade" : " crisp")
                                     << " tint " << int(colour.g) << (additive ? " add" : "")
                                     << " box " << box[0]);
                        // A guard row on each side: neither road may touch them.
                        std::vector<uint32_t> fast = texels(tw, th + 2, 99), general = fast;
                        const PixelBox into{fast.data() + tw, tw, box[0], box[1], box[2], box[3]};
                        PixelBox reference = into;
                        reference.pixels = general.data() + tw;
                        blitBilinear(padded.data(), c.w, c.h, m.data(), into, colour, additive,
                                     edges);
                        blitBilinear(padded.data(), c.w, c.h, m.data(), reference, colour, additive,
                                     edges, true);
                        ASSERT_EQ(fast, general);
                        EXPECT_NE(fast, texels(tw, th + 2, 99));  // something was drawn
                    }
                }
            }
        }
    }
}
