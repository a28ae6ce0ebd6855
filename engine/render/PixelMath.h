// Premultiplied pixel arithmetic shared by the software renderer's own loops.
// Pixels are a8r8g8b8 in a uint32_t (bytes B, G, R, A in memory on the
// little-endian machines we build for). The channels are widened to 16-bit
// lanes of a compiler vector (SSE2 on x86-64, NEON on ARM) so that one
// instruction works on every channel. Products are rounded like pixman's.
// Internal to engine/render.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/render/PixelScalar.h"  // multiply

#if defined(__SSE2__)
#include <emmintrin.h>  // widening and narrowing in two instructions each
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel lanes assume little-endian");

namespace engine::pixel {

typedef uint8_t u8x8 __attribute__((vector_size(8)));
typedef uint8_t u8x16 __attribute__((vector_size(16)));
typedef uint16_t u16x8 __attribute__((vector_size(16)));
typedef uint32_t u32x2 __attribute__((vector_size(8)));
typedef uint32_t u32x4 __attribute__((vector_size(16)));

// Two pixels -> eight 16-bit lanes (B G R A of p, then of q).
inline u16x8 widen(uint32_t p, uint32_t q) {
#if defined(__SSE2__)
    __m128i v = _mm_cvtsi64_si128(int64_t(uint64_t(p) | (uint64_t(q) << 32)));
    return (u16x8)_mm_unpacklo_epi8(v, _mm_setzero_si128());
#else
    u32x2 v = {p, q};
    return __builtin_convertvector((u8x8)v, u16x8);
#endif
}
// a in lanes 0..3 and b in lanes 4..7 (both below 65536). Built from 32-bit halves:
// assembling it lane by lane makes GCC store 16 bits and reload 32, a forwarding stall.
inline u16x8 pairLanes(uint32_t a, uint32_t b) {
    const uint32_t a2 = a * 0x00010001u, b2 = b * 0x00010001u;
    return (u16x8)(u32x4){a2, a2, b2, b2};
}
// Lanes 0..3 back to a pixel; lanes must hold 0..255 (higher bits are cut).
inline uint32_t narrowLow(u16x8 v) {
#if defined(__SSE2__)
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16((__m128i)v, (__m128i)v)));
#else
    u8x8 b = __builtin_convertvector(v, u8x8);
    uint32_t out;
    std::memcpy(&out, &b, 4);
    return out;
#endif
}
// Eight lanes -> two pixels.
inline void narrowTwo(u16x8 v, uint32_t* out) {
#if defined(__SSE2__)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16((__m128i)v, (__m128i)v));
#else
    out[0] = narrowLow(v);
    out[1] = narrowLow(__builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3));
#endif
}
// Eight lanes -> four pixels, from two vectors of two pixels each.
inline void narrowFour(u16x8 lo, u16x8 hi, uint32_t* out) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16((__m128i)lo, (__m128i)hi));
#else
    out[0] = narrowLow(lo);
    out[1] = narrowLow(__builtin_shufflevector(lo, lo, 4, 5, 6, 7, 0, 1, 2, 3));
    out[2] = narrowLow(hi);
    out[3] = narrowLow(__builtin_shufflevector(hi, hi, 4, 5, 6, 7, 0, 1, 2, 3));
#endif
}
// x * f / 255 per lane, rounded; x * f must stay below 65536 - 255.
template <typename V>
inline V div255(V t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}
// Lanes of up to 510 clamped to 255 (only the low byte is kept afterwards).
template <typename V>
inline V saturate(V v) {
    return v | ((v >> 8) * 255);
}
// The alpha lane of each pixel repeated over its four lanes.
inline u16x8 alphas(u16x8 v) {
    return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7);
}
// Premultiplied source-over: s + d * (255 - sa) / 255, per lane.
template <typename V>
inline V over(V s, V d) {
    return saturate(s + div255(d * (255 - alphas(s))));
}
template <typename V>
inline V add(V s, V d) {
    return saturate(s + d);
}

// Source-over of n source pixels onto n target pixels, four at a time.
inline void overRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    // The same arithmetic, with the four alphas tested and the pixels widened in whole
    // registers rather than lane by lane.
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const u16x8 lo = over((u16x8)_mm_unpacklo_epi8(s, zero), (u16x8)_mm_unpacklo_epi8(d, zero));
        const u16x8 hi = over((u16x8)_mm_unpackhi_epi8(s, zero), (u16x8)_mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16((__m128i)lo, (__m128i)hi));
    }
#endif
    for (; i + 4 <= n; i += 4) {
        u32x4 s;
        std::memcpy(&s, src + i, 16);
        u32x4 a = s >> 24;
        if ((a[0] | a[1] | a[2] | a[3]) == 0) continue;
        if ((a[0] & a[1] & a[2] & a[3]) == 255) {
            std::memcpy(dst + i, src + i, 16);
            continue;
        }
        u32x4 d;
        std::memcpy(&d, dst + i, 16);
        narrowFour(over(widen(s[0], s[1]), widen(d[0], d[1])),
                   over(widen(s[2], s[3]), widen(d[2], d[3])), dst + i);
    }
    for (; i < n; ++i) {
        if (src[i] >> 24 == 0) continue;
        dst[i] = narrowLow(over(widen(src[i], 0), widen(dst[i], 0)));
    }
}

}  // namespace engine::pixel
