#include "engine/render/BilinearBlit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelMath.h"

namespace engine {
namespace {

// std::ceil and std::llround are library calls on baseline x86-64 (no SSE4.1); these
// inline versions give the same results for the magnitudes that reach them.
inline double ceilInline(double t) {
    t = std::clamp(t, -1e9, 1e9);
    double c = double(int64_t(t));
    return c < t ? c + 1 : c;
}
inline int64_t roundInline(double t) {
    t = std::clamp(t, -1e15, 1e15);
    return int64_t(t >= 0 ? t + 0.5 : t - 0.5);
}

// Narrows [kMin, kMax) to the steps k where lo <= start + step * k < hi; inverse is
// 1 / step (a multiply per row instead of a divide).
void clipSpan(double start, double step, double inverse, double lo, double hi, double& kMin,
              double& kMax) {
    if (std::fabs(step) < 1e-12) {
        if (start < lo || start >= hi) kMax = kMin;
        return;
    }
    double t1 = (lo - start) * inverse, t2 = (hi - start) * inverse;
    if (step < 0) std::swap(t1, t2);
    kMin = std::max(kMin, ceilInline(t1));
    kMax = std::min(kMax, ceilInline(t2));
}

using pixel::u16x8;

// The tint times opacity (0..255 per channel), twice over to match two-pixel lanes.
u16x8 tintLanes(Color4B c) {
    uint16_t b = uint16_t(pixel::multiply(c.b, c.a)), g = uint16_t(pixel::multiply(c.g, c.a));
    uint16_t r = uint16_t(pixel::multiply(c.r, c.a)), a = c.a;
    return u16x8{b, g, r, a, b, g, r, a};
}

// The part of [i0, i1) where all four texels of every sample lie inside the
// block: 0 <= u < innerU and 0 <= v < innerV in exact fixed point. The double estimate
// is only a start; the ends are then checked in integers, and since u and v are linear
// in k, ends inside mean everything between is inside.
void innerSpan(double u0, double v0, const double m[6], int64_t us, int64_t vs, int64_t du,
               int64_t dv, int64_t innerU, int64_t innerV, const double inverse[2], int64_t& i0,
               int64_t& i1) {
    double kMin = double(i0), kMax = double(i1);
    clipSpan(u0 - 0.5, m[0], inverse[0], 0, double(innerU) / 65536.0, kMin, kMax);
    clipSpan(v0 - 0.5, m[1], inverse[1], 0, double(innerV) / 65536.0, kMin, kMax);
    if (kMin >= kMax) {
        i1 = i0;
        return;
    }
    auto inside = [&](int64_t k) {
        int64_t u = us + du * k, v = vs + dv * k;
        return u >= 0 && u < innerU && v >= 0 && v < innerV;
    };
    int64_t a = int64_t(kMin), b = int64_t(kMax);
    while (a < b && !inside(a)) ++a;
    while (b > a && !inside(b - 1)) --b;
    i0 = a;
    i1 = b;
}

struct Sampler {
    const TexelBlock& src;
    u16x8 tint;
    int64_t du, dv;
};

// One run of pixels. Checked: any of the four texels may lie outside the block (clamped
// for crisp edges, transparent for soft ones); unchecked: all four are inside.
template <bool Checked, bool Crisp, bool Tinted, bool Additive>
void span(const Sampler& g, uint32_t* out, int64_t k0, int64_t k1, int64_t u, int64_t v) {
    const TexelBlock& src = g.src;
    const int64_t maxX = src.width - 1, maxY = src.height - 1;
    auto fetch = [&](int64_t x, int64_t y) -> uint32_t {
        if constexpr (Crisp) {
            x = std::clamp<int64_t>(x, 0, maxX);
            y = std::clamp<int64_t>(y, 0, maxY);
        } else {
            if (x < 0 || y < 0 || x > maxX || y > maxY) return 0;
        }
        return src.pixels[std::size_t(y) * src.stride + std::size_t(x)];
    };
    int64_t k = k0;
    if constexpr (!Checked) {
        // Two pixels at a time: each lane group holds one of them.
        const std::size_t stride = std::size_t(src.stride);
        for (; k + 1 < k1; k += 2, u += 2 * g.du, v += 2 * g.dv) {
            const int64_t ub = u + g.du, vb = v + g.dv;
            const uint32_t* a = src.pixels + std::size_t(v >> 16) * stride + std::size_t(u >> 16);
            const uint32_t* b = src.pixels + std::size_t(vb >> 16) * stride + std::size_t(ub >> 16);
            if ((a[0] | a[1] | a[stride] | a[stride + 1] | b[0] | b[1] | b[stride] |
                 b[stride + 1]) == 0) {
                continue;
            }
            const uint16_t fa = uint16_t(uint32_t(u >> 8) & 0xFF),
                           fb = uint16_t(uint32_t(ub >> 8) & 0xFF);
            const uint16_t ga = uint16_t(uint32_t(v >> 8) & 0xFF),
                           gb = uint16_t(uint32_t(vb >> 8) & 0xFF);
            const u16x8 right{fa, fa, fa, fa, fb, fb, fb, fb};
            const u16x8 left = 256 - right;
            const u16x8 lower{ga, ga, ga, ga, gb, gb, gb, gb};
            const u16x8 upper = 256 - lower;
            u16x8 top = (pixel::widen(a[0], b[0]) * left + pixel::widen(a[1], b[1]) * right) >> 8;
            u16x8 bottom = (pixel::widen(a[stride], b[stride]) * left +
                            pixel::widen(a[stride + 1], b[stride + 1]) * right) >>
                           8;
            u16x8 s = (top * upper + bottom * lower) >> 8;
            if constexpr (Tinted) s = pixel::div255(s * g.tint);
            const u16x8 d = pixel::widen(out[k], out[k + 1]);
            if constexpr (Additive) {
                pixel::narrowTwo(pixel::add(s, d), out + k);
            } else {
                pixel::narrowTwo(pixel::over(s, d), out + k);
            }
        }
    }
    for (; k < k1; ++k, u += g.du, v += g.dv) {
        const int64_t ix = u >> 16, iy = v >> 16;
        const uint32_t fx = uint32_t(u >> 8) & 0xFF, fy = uint32_t(v >> 8) & 0xFF;
        uint32_t t00, t10, t01, t11;
        if constexpr (Checked) {
            t00 = fetch(ix, iy), t10 = fetch(ix + 1, iy);
            t01 = fetch(ix, iy + 1), t11 = fetch(ix + 1, iy + 1);
        } else {
            const uint32_t* p = src.pixels + std::size_t(iy) * src.stride + std::size_t(ix);
            t00 = p[0], t10 = p[1], t01 = p[src.stride], t11 = p[src.stride + 1];
        }
        if ((t00 | t10 | t01 | t11) == 0) continue;
        // Across first (both rows at once), then down.
        const uint16_t ax = uint16_t(256 - fx), bx = uint16_t(fx);
        u16x8 across = (pixel::widen(t00, t01) * ax + pixel::widen(t10, t11) * bx) >> 8;
        const uint16_t ay = uint16_t(256 - fy), by = uint16_t(fy);
        u16x8 down = across * u16x8{ay, ay, ay, ay, by, by, by, by};
        u16x8 s = (down + __builtin_shufflevector(down, down, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8;
        if constexpr (Tinted) s = pixel::div255(s * g.tint);
        const u16x8 d = pixel::widen(out[k], out[k]);
        if constexpr (Additive) {
            out[k] = pixel::narrowLow(pixel::add(s, d));
        } else {
            out[k] = pixel::narrowLow(pixel::over(s, d));
        }
    }
}

template <bool Crisp, bool Tinted, bool Additive>
void rows(const Sampler& g, const double m[6], const PixelBox& dst) {
    const TexelBlock& src = g.src;
    // Pixel centres whose texel position lies in [lo, hi) are drawn. A soft edge reaches
    // half a texel further, where bilinear weights still see the outermost texels.
    const double loU = Crisp ? 0 : -0.5, hiU = Crisp ? src.width : src.width + 0.5;
    const double loV = Crisp ? 0 : -0.5, hiV = Crisp ? src.height : src.height + 0.5;
    const int64_t innerU = int64_t(src.width - 1) << 16, innerV = int64_t(src.height - 1) << 16;
    const double inverse[2] = {m[0] != 0 ? 1.0 / m[0] : 0.0, m[1] != 0 ? 1.0 / m[1] : 0.0};
    for (int y = dst.y0; y < dst.y1; ++y) {
        const double py = y + 0.5, px = dst.x0 + 0.5;
        const double u0 = m[0] * px + m[2] * py + m[4];
        const double v0 = m[1] * px + m[3] * py + m[5];
        double kMin = 0, kMax = dst.x1 - dst.x0;
        clipSpan(u0, m[0], inverse[0], loU, hiU, kMin, kMax);
        clipSpan(v0, m[1], inverse[1], loV, hiV, kMin, kMax);
        if (kMin >= kMax) continue;
        const int64_t k0 = int64_t(kMin), k1 = int64_t(kMax);
        // Sample positions (texel centres sit at .5) in 16.16 fixed point.
        const int64_t us = roundInline((u0 - 0.5) * 65536.0);
        const int64_t vs = roundInline((v0 - 0.5) * 65536.0);
        int64_t i0 = k0, i1 = k1;
        innerSpan(u0, v0, m, us, vs, g.du, g.dv, innerU, innerV, inverse, i0, i1);
        uint32_t* out = dst.pixels + std::size_t(y) * dst.stride + dst.x0;
        if (i0 >= i1) {
            span<true, Crisp, Tinted, Additive>(g, out, k0, k1, us + k0 * g.du, vs + k0 * g.dv);
            continue;
        }
        span<true, Crisp, Tinted, Additive>(g, out, k0, i0, us + k0 * g.du, vs + k0 * g.dv);
        span<false, Crisp, Tinted, Additive>(g, out, i0, i1, us + i0 * g.du, vs + i0 * g.dv);
        span<true, Crisp, Tinted, Additive>(g, out, i1, k1, us + i1 * g.du, vs + i1 * g.dv);
    }
}

}  // namespace

void blitBilinear(const TexelBlock& src, const double m[6], const PixelBox& dst, Color4B colour,
                  bool additive, Edges edges) {
    if (src.width <= 0 || src.height <= 0 || dst.x1 <= dst.x0 || dst.y1 <= dst.y0) return;
    // More than a million texels per pixel is a quad shrunk to nothing; the fixed-point
    // steps below would also overflow.
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(m[i]) <= 1e6)) return;
    }
    const Sampler g{src, tintLanes(colour), roundInline(m[0] * 65536.0),
                    roundInline(m[1] * 65536.0)};
    const bool crisp = edges == Edges::Crisp;
    const bool tinted = colour != Color4B(255, 255, 255, 255);
    const int which = (crisp ? 4 : 0) | (tinted ? 2 : 0) | (additive ? 1 : 0);
    switch (which) {
        case 0:
            rows<false, false, false>(g, m, dst);
            break;
        case 1:
            rows<false, false, true>(g, m, dst);
            break;
        case 2:
            rows<false, true, false>(g, m, dst);
            break;
        case 3:
            rows<false, true, true>(g, m, dst);
            break;
        case 4:
            rows<true, false, false>(g, m, dst);
            break;
        case 5:
            rows<true, false, true>(g, m, dst);
            break;
        case 6:
            rows<true, true, false>(g, m, dst);
            break;
        default:
            rows<true, true, true>(g, m, dst);
            break;
    }
}

}  // namespace engine
