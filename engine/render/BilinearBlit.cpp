#include "engine/render/BilinearBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/PixelMath.h"

namespace engine {
namespace {

using pixel::u16x8;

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

// The tint times opacity (0..255 per channel), twice over to match two-pixel lanes.
u16x8 tintLanes(Color4B c) {
    uint16_t b = uint16_t(pixel::multiply(c.b, c.a)), g = uint16_t(pixel::multiply(c.g, c.a));
    uint16_t r = uint16_t(pixel::multiply(c.r, c.a)), a = c.a;
    return u16x8{b, g, r, a, b, g, r, a};
}

// The rows and, as steps from the box's x0, the columns of a PixelBox its clip leaves.
struct Window {
    int y0, y1;
    double kMin, kMax;
};

struct Sampler {
    const uint32_t* texels;  // the padded copy
    std::size_t stride;      // width + 2
    int64_t maxX, maxY;      // largest top-left index of a 2 x 2 sample in the copy
    u16x8 tint;
    int64_t du, dv;  // 16.16 steps per pixel
};

// The top-left texel of the 2 x 2 sample at (u, v). The clamp only matters where
// fixed-point rounding leans a hair past the border; it keeps every read inside.
inline const uint32_t* corner(const Sampler& g, int64_t u, int64_t v) {
    const int64_t ix = std::clamp<int64_t>(u >> 16, 0, g.maxX);
    const int64_t iy = std::clamp<int64_t>(v >> 16, 0, g.maxY);
    return g.texels + std::size_t(iy) * g.stride + std::size_t(ix);
}

template <bool Tinted, bool Additive>
inline void finish(const Sampler& g, u16x8 s, uint32_t* out, bool two) {
    if constexpr (Tinted) s = pixel::div255(s * g.tint);
#if defined(__SSE2__)
    if constexpr (!Additive) {
        // Opaque samples (the inside of most pictures) hide the target: over gives s.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi16((__m128i)s, _mm_set1_epi16(255))) & 0xC0C0) ==
            0xC0C0) {
            if (two) {
                pixel::narrowTwo(s, out);
            } else {
                out[0] = pixel::narrowLow(s);
            }
            return;
        }
    }
#endif
    const u16x8 d = pixel::widen(out[0], two ? out[1] : out[0]);
    const u16x8 r = Additive ? pixel::add(s, d) : pixel::over(s, d);
    if (two) {
        pixel::narrowTwo(r, out);
    } else {
        out[0] = pixel::narrowLow(r);
    }
}

#if defined(__SSE2__)
// Texels p[0] and p[1] -> eight 16-bit lanes, in one load.
inline u16x8 widenAdjacent(const uint32_t* p) {
    return (u16x8)_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                    _mm_setzero_si128());
}
#else
inline u16x8 widenAdjacent(const uint32_t* p) {
    return pixel::widen(p[0], p[1]);
}
#endif

inline uint64_t loadPair(const uint32_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Horizontal blend of texels p[0], p[1] (weights in w: 256 - f in lanes 0-3, f in 4-7) for
// pixels A and B: lanes 0-3 A's result, lanes 4-7 B's; the arithmetic of span().
inline u16x8 across(const uint32_t* a, u16x8 wa, const uint32_t* b, u16x8 wb) {
    const u16x8 ta = widenAdjacent(a) * wa, tb = widenAdjacent(b) * wb;
    return (__builtin_shufflevector(ta, tb, 0, 1, 2, 3, 8, 9, 10, 11) +
            __builtin_shufflevector(ta, tb, 4, 5, 6, 7, 12, 13, 14, 15)) >>
           8;
}

// The top-left texel of the 2 x 2 sample at (u, v), for a span whose every sample is
// known to lie inside the copy.
inline const uint32_t* cornerInside(const Sampler& g, int64_t u, int64_t v) {
    return g.texels + std::size_t(v >> 16) * g.stride + std::size_t(u >> 16);
}

// Pixels [k, n) of one row from out, two at a time (lanes 0-3 one, lanes 4-7 the other);
// (u, v) is the sample position of pixel k in the copy. Texel pairs side by side are read in
// one 64-bit load each. Inside: no sample needs its clamp. Returns where it stopped (n, or
// n - 1 for an odd count).
template <bool Tinted, bool Additive, bool Inside>
int64_t pairs(const Sampler& g, uint32_t* out, int64_t k, int64_t n, int64_t& u, int64_t& v) {
    const std::size_t s1 = g.stride;
    for (; k + 1 < n; k += 2, u += 2 * g.du, v += 2 * g.dv) {
        const int64_t ub = u + g.du, vb = v + g.dv;
        const uint32_t* a = Inside ? cornerInside(g, u, v) : corner(g, u, v);
        const uint32_t* b = Inside ? cornerInside(g, ub, vb) : corner(g, ub, vb);
        if ((loadPair(a) | loadPair(a + s1) | loadPair(b) | loadPair(b + s1)) == 0) continue;
        const uint32_t fa = uint32_t(u >> 8) & 0xFF, fb = uint32_t(ub >> 8) & 0xFF;
        const u16x8 wa = pixel::pairLanes(256 - fa, fa), wb = pixel::pairLanes(256 - fb, fb);
        const u16x8 lower = pixel::pairLanes(uint32_t(v >> 8) & 0xFF, uint32_t(vb >> 8) & 0xFF);
        const u16x8 top = across(a, wa, b, wb), bottom = across(a + s1, wa, b + s1, wb);
        finish<Tinted, Additive>(g, (top * (256 - lower) + bottom * lower) >> 8, out + k, true);
    }
    return k;
}

// n pixels of one row from out; (u, v) is the sample position of the first in the copy.
template <bool Tinted, bool Additive>
void span(const Sampler& g, uint32_t* out, int64_t n, int64_t u, int64_t v) {
    const std::size_t s1 = g.stride;
    // The samples lie on a line, so the first and the last bound them all: when both are
    // inside the copy, so is every one between (the usual case; only fixed-point rounding
    // at the border leans outside).
    const int64_t uLast = u + (n - 1) * g.du, vLast = v + (n - 1) * g.dv;
    const bool inside = std::min(u, uLast) >= 0 && std::min(v, vLast) >= 0 &&
                        (std::max(u, uLast) >> 16) <= g.maxX &&
                        (std::max(v, vLast) >> 16) <= g.maxY;
    const int64_t k = inside ? pairs<Tinted, Additive, true>(g, out, 0, n, u, v)
                             : pairs<Tinted, Additive, false>(g, out, 0, n, u, v);
    if (k < n) {
        const uint32_t* a = corner(g, u, v);
        if ((a[0] | a[1] | a[s1] | a[s1 + 1]) == 0) return;
        const uint32_t f = uint32_t(u >> 8) & 0xFF, h = uint32_t(v >> 8) & 0xFF;
        // Across both rows at once, then down.
        const u16x8 across = (pixel::widen(a[0], a[s1]) * pixel::pairLanes(256 - f, 256 - f) +
                              pixel::widen(a[1], a[s1 + 1]) * pixel::pairLanes(f, f)) >>
                             8;
        const u16x8 down = across * pixel::pairLanes(256 - h, h);
        finish<Tinted, Additive>(
            g, (down + __builtin_shufflevector(down, down, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8, out + k,
            false);
    }
}

// Scaled but not turned (no cross terms): the texel column and horizontal weights of a
// pixel column are the same on every row, and a row reads two texel rows at one vertical
// weight (one row when the weight is 0, as for a picture squeezed sideways only). Made once
// per quad, then reused by every row. Gives exactly what rows()/span() give.
struct Columns {
    std::vector<uint32_t> index;  // texel column in the copy
    std::vector<u16x8> weight;    // (256 - f) x 4, f x 4
};

template <bool Tinted, bool Additive>
void scaledRows(const Sampler& g, int width, int height, const double m[6], const PixelBox& dst,
                const Window& clip, bool crisp) {
    const double loU = crisp ? 0 : -0.5, hiU = crisp ? width : width + 0.5;
    const double loV = crisp ? 0 : -0.5, hiV = crisp ? height : height + 0.5;
    const double u0 = m[0] * (dst.x0 + 0.5) + m[4];
    double kMin = clip.kMin, kMax = clip.kMax;
    clipSpan(u0, m[0], m[0] != 0 ? 1.0 / m[0] : 0.0, loU, hiU, kMin, kMax);
    if (kMin >= kMax) return;
    const int64_t k0 = int64_t(kMin), k1 = int64_t(kMax);
    thread_local Columns columns;
    columns.index.resize(std::size_t(k1 - k0) + 1);
    columns.weight.resize(std::size_t(k1 - k0) + 1);
    int64_t u = roundInline((u0 + 0.5) * 65536.0) + k0 * g.du;
    for (int64_t k = k0; k < k1; ++k, u += g.du) {
        columns.index[std::size_t(k - k0)] = uint32_t(std::clamp<int64_t>(u >> 16, 0, g.maxX));
        const uint32_t f = uint32_t(u >> 8) & 0xFF;
        columns.weight[std::size_t(k - k0)] = pixel::pairLanes(256 - f, f);
    }
    const uint32_t* index = columns.index.data();
    const u16x8* weight = columns.weight.data();
    const std::size_t n = std::size_t(k1 - k0);
    const std::size_t s1 = g.stride;
    for (int y = clip.y0; y < clip.y1; ++y) {
        const double v0 = m[3] * (y + 0.5) + m[5];
        if (v0 < loV || v0 >= hiV) continue;
        const int64_t v = roundInline((v0 + 0.5) * 65536.0);
        const uint32_t* top = g.texels + std::size_t(std::clamp<int64_t>(v >> 16, 0, g.maxY)) * s1;
        const uint32_t h = uint32_t(v >> 8) & 0xFF;
        const u16x8 upper = pixel::pairLanes(256 - h, 256 - h), lower = pixel::pairLanes(h, h);
        uint32_t* out = dst.at(dst.x0 + int(k0), y);
        std::size_t i = 0;
        // Two pixels a step; the last odd one as a pair with itself, written once.
        for (; i < n; i += 2) {
            const bool two = i + 1 < n;
            const std::size_t j = two ? i + 1 : i;
            const uint32_t* a = top + index[i];
            const uint32_t* b = top + index[j];
            u16x8 s;
            if (h == 0) {
                if ((loadPair(a) | loadPair(b)) == 0) continue;
                s = across(a, weight[i], b, weight[j]);
            } else {
                if ((loadPair(a) | loadPair(b) | loadPair(a + s1) | loadPair(b + s1)) == 0)
                    continue;
                s = (across(a, weight[i], b, weight[j]) * upper +
                     across(a + s1, weight[i], b + s1, weight[j]) * lower) >>
                    8;
            }
            finish<Tinted, Additive>(g, s, out + i, two);
        }
    }
}

// Turned by a quarter (u follows y, v follows x): along a pixel row the texel column and
// horizontal weight stay put while the texel row and vertical weight step as in a scaled
// quad's columns. Each row is set up exactly as rows() sets it up; the per-pixel texel rows
// and weights depend only on where v starts, which is the same on every row of a true
// quarter turn, so they are worked out once and reused. Gives exactly what span() gives.
struct TurnedColumns {
    std::vector<uint32_t> offset;  // start of the texel row in the copy
    std::vector<uint32_t> lower;   // vertical weight h, twice in 16 bits
};

template <bool Tinted, bool Additive>
void turnedRows(const Sampler& g, int width, int height, const double m[6], const PixelBox& dst,
                const Window& clip, bool crisp) {
    const double loU = crisp ? 0 : -0.5, hiU = crisp ? width : width + 0.5;
    const double loV = crisp ? 0 : -0.5, hiV = crisp ? height : height + 0.5;
    const double inverse[2] = {m[0] != 0 ? 1.0 / m[0] : 0.0, m[1] != 0 ? 1.0 / m[1] : 0.0};
    const std::size_t s1 = g.stride, n = std::size_t(dst.x1 - dst.x0);
    thread_local TurnedColumns columns;
    columns.offset.resize(n);
    columns.lower.resize(n);
    bool made = false;
    int64_t madeFor = 0;
    for (int y = clip.y0; y < clip.y1; ++y) {
        const double py = y + 0.5, px = dst.x0 + 0.5;
        const double u0 = m[0] * px + m[2] * py + m[4];
        const double v0 = m[1] * px + m[3] * py + m[5];
        double kMin = clip.kMin, kMax = clip.kMax;
        clipSpan(u0, m[0], inverse[0], loU, hiU, kMin, kMax);
        clipSpan(v0, m[1], inverse[1], loV, hiV, kMin, kMax);
        if (kMin >= kMax) continue;
        const int64_t k0 = int64_t(kMin), k1 = int64_t(kMax);
        const int64_t u = roundInline((u0 + 0.5) * 65536.0) + k0 * g.du;  // g.du is 0
        const int64_t vStart = roundInline((v0 + 0.5) * 65536.0);
        if (!made || vStart != madeFor) {
            int64_t v = vStart;
            for (std::size_t k = 0; k < n; ++k, v += g.dv) {
                columns.offset[k] = uint32_t(std::clamp<int64_t>(v >> 16, 0, g.maxY) * int64_t(s1));
                columns.lower[k] = (uint32_t(v >> 8) & 0xFF) * 0x00010001u;
            }
            made = true;
            madeFor = vStart;
        }
        const uint32_t* column = g.texels + std::clamp<int64_t>(u >> 16, 0, g.maxX);
        const uint32_t f = uint32_t(u >> 8) & 0xFF;
        const u16x8 weight = pixel::pairLanes(256 - f, f);
        const uint32_t* offset = columns.offset.data();
        const uint32_t* lowers = columns.lower.data();
        uint32_t* out = dst.at(dst.x0 + int(k0), y);
        // Two pixels a step; the last odd one as a pair with itself, written once.
        for (std::size_t i = std::size_t(k0), end = std::size_t(k1); i < end; i += 2) {
            const bool two = i + 1 < end;
            const std::size_t j = two ? i + 1 : i;
            const uint32_t* a = column + offset[i];
            const uint32_t* b = column + offset[j];
            if ((loadPair(a) | loadPair(b) | loadPair(a + s1) | loadPair(b + s1)) == 0) continue;
            const u16x8 lower = (u16x8)(pixel::u32x4){lowers[i], lowers[i], lowers[j], lowers[j]};
            const u16x8 s = (across(a, weight, b, weight) * (256 - lower) +
                             across(a + s1, weight, b + s1, weight) * lower) >>
                            8;
            finish<Tinted, Additive>(g, s, out + (i - std::size_t(k0)), two);
        }
    }
}

template <bool Tinted, bool Additive>
void rows(const Sampler& g, int width, int height, const double m[6], const PixelBox& dst,
          const Window& clip, bool crisp) {
    // Pixel centres whose texel position lies in [lo, hi) are drawn. A soft edge reaches
    // half a texel further, where bilinear weights still see the outermost texels.
    const double loU = crisp ? 0 : -0.5, hiU = crisp ? width : width + 0.5;
    const double loV = crisp ? 0 : -0.5, hiV = crisp ? height : height + 0.5;
    const double inverse[2] = {m[0] != 0 ? 1.0 / m[0] : 0.0, m[1] != 0 ? 1.0 / m[1] : 0.0};
    for (int y = clip.y0; y < clip.y1; ++y) {
        const double py = y + 0.5, px = dst.x0 + 0.5;
        const double u0 = m[0] * px + m[2] * py + m[4];
        const double v0 = m[1] * px + m[3] * py + m[5];
        double kMin = clip.kMin, kMax = clip.kMax;
        clipSpan(u0, m[0], inverse[0], loU, hiU, kMin, kMax);
        clipSpan(v0, m[1], inverse[1], loV, hiV, kMin, kMax);
        if (kMin >= kMax) continue;
        const int64_t k0 = int64_t(kMin), k1 = int64_t(kMax);
        // Sample positions in the copy (one texel of border, texel centres at .5), 16.16.
        const int64_t us = roundInline((u0 + 0.5) * 65536.0) + k0 * g.du;
        const int64_t vs = roundInline((v0 + 0.5) * 65536.0) + k0 * g.dv;
        span<Tinted, Additive>(g, dst.at(dst.x0 + int(k0), y), k1 - k0, us, vs);
    }
}

}  // namespace

std::vector<uint32_t> padTexels(const TexelBlock& b, Edges edges) {
    const int w = b.width + 2, h = b.height + 2;
    std::vector<uint32_t> out(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, b.height - 1);
        if (edges == Edges::Fade && sy != y - 1) continue;  // the transparent top and bottom
        const uint32_t* row = b.pixels + std::size_t(sy) * b.stride;
        uint32_t* dst = out.data() + std::size_t(y) * w;
        std::copy(row, row + b.width, dst + 1);
        if (edges == Edges::Crisp) {
            dst[0] = row[0];
            dst[w - 1] = row[b.width - 1];
        }
    }
    return out;
}

void blitBilinear(const uint32_t* padded, int width, int height, const double m[6],
                  const PixelBox& dst, Color4B colour, bool additive, Edges edges, bool general) {
    if (!padded || width <= 0 || height <= 0) return;
    const Window clip{std::max(dst.y0, dst.clipY0), std::min(dst.y1, dst.clipY1),
                      double(std::max(dst.x0, dst.clipX0) - dst.x0),
                      double(std::min(dst.x1, dst.clipX1) - dst.x0)};
    if (clip.kMax <= clip.kMin || clip.y1 <= clip.y0) return;
    // More than a million texels per pixel is a quad shrunk to nothing; the fixed-point
    // steps below would also overflow.
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(m[i]) <= 1e6)) return;
    }
    const Sampler g{padded,
                    std::size_t(width) + 2,
                    width,
                    height,
                    tintLanes(colour),
                    roundInline(m[0] * 65536.0),
                    roundInline(m[1] * 65536.0)};
    const bool crisp = edges == Edges::Crisp;
    const bool tinted = colour != Color4B(255, 255, 255, 255);
    if (!general && m[1] == 0 && m[2] == 0) {
        if (tinted) {
            additive ? scaledRows<true, true>(g, width, height, m, dst, clip, crisp)
                     : scaledRows<true, false>(g, width, height, m, dst, clip, crisp);
        } else {
            additive ? scaledRows<false, true>(g, width, height, m, dst, clip, crisp)
                     : scaledRows<false, false>(g, width, height, m, dst, clip, crisp);
        }
        return;
    }
    // A quarter turn, give or take the rounding of cos 90 degrees: u is fixed along a row.
    if (!general && g.du == 0 && std::fabs(m[0]) < 1e-9 && std::fabs(m[3]) < 1e-9) {
        if (tinted) {
            additive ? turnedRows<true, true>(g, width, height, m, dst, clip, crisp)
                     : turnedRows<true, false>(g, width, height, m, dst, clip, crisp);
        } else {
            additive ? turnedRows<false, true>(g, width, height, m, dst, clip, crisp)
                     : turnedRows<false, false>(g, width, height, m, dst, clip, crisp);
        }
        return;
    }
    if (tinted) {
        additive ? rows<true, true>(g, width, height, m, dst, clip, crisp)
                 : rows<true, false>(g, width, height, m, dst, clip, crisp);
    } else {
        additive ? rows<false, true>(g, width, height, m, dst, clip, crisp)
                 : rows<false, false>(g, width, height, m, dst, clip, crisp);
    }
}

}  // namespace engine
