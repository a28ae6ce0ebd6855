/*
 * Supplies texture regions multiplied by a colour, together with their coverage. get() hands out
 * the texture's own texels when the tint is white or the region is transparent, a scratch buffer
 * for small regions, and a cached copy for larger ones. Cached copies are keyed by texture id,
 * rectangle and colour, and endFrame() drops them by age, total size or the death of their
 * texture.
 */
#include "engine/render/TextureTints.h"

namespace engine {
namespace {

constexpr uint64_t kKeepFrames = 120;  // tints unused this long are dropped
// This is 64 MiB; a tinted 1024 x 1024 region takes 4 MiB, so 16 of them just fit.
constexpr std::size_t kMaxTintedBytes = 64
                                        << 20;  // beyond this, anything not drawn this frame goes

// Computes a * b / 255 rounded to nearest without a division, for inputs 0..255. For 200 and 128,
// t = 25728, then (100 + 25728) >> 8 = 100, where the true quotient is 100.39.
inline uint32_t mul255(uint32_t a, uint32_t b) {
    uint32_t t = a * b + 0x80;
    return ((t >> 8) + t) >> 8;
}

TextureTints::Coverage scan(const uint32_t* p, int w, int h, int stride) {
    bool opaque = true, transparent = true;
    for (int y = 0; y < h && (opaque || transparent); ++y) {
        const uint32_t* row = p + std::size_t(y) * stride;
        uint32_t all = 0xFFFFFFFFu, any = 0;
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            any |= row[x];
        }
        opaque = opaque && (all >> 24) == 0xFF;
        transparent = transparent && (any >> 24) == 0;
    }
    if (transparent) return TextureTints::Coverage::Transparent;
    return opaque ? TextureTints::Coverage::Opaque : TextureTints::Coverage::Mixed;
}

}  // namespace

std::size_t TextureTints::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (uint64_t v :
         {uint64_t(k.x), uint64_t(k.y), uint64_t(k.w), uint64_t(k.h), uint64_t(k.rgb)}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return std::size_t(h);
}

namespace {

constexpr int kScratchTexels = 64 * 64;  // regions up to this size are tinted afresh each time

void tintRegion(const uint32_t* in, int stride, int w, int h, Color3B c, uint32_t* out) {
    for (int row = 0; row < h; ++row) {
        const uint32_t* src = in + std::size_t(row) * stride;
        uint32_t* dst = out + std::size_t(row) * w;
        for (int col = 0; col < w; ++col) {
            uint32_t p = src[col];
            // Alpha is kept and no colour channel can grow, so the texels remain validly
            // premultiplied.
            dst[col] = (p & 0xFF000000u) | (mul255((p >> 16) & 0xFF, c.r) << 16) |
                       (mul255((p >> 8) & 0xFF, c.g) << 8) | mul255(p & 0xFF, c.b);
        }
    }
}

}  // namespace

TextureTints::Entry& TextureTints::entry(const TexturePtr& texture, const Key& key) {
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    // Refreshed on every lookup, since endFrame() measures age from it.
    e.lastUsed = frame_;
    if (fresh) {
        e.texture = texture;
        const uint32_t* base = texture->data() + std::size_t(key.y) * texture->width() + key.x;
        e.coverage = scan(base, key.w, key.h, texture->width());
    }
    return e;
}

TextureTints::Sub TextureTints::get(const TexturePtr& texture, int x, int y, int w, int h,
                                    Color3B tint) {
    const uint32_t rgb = (uint32_t(tint.r) << 16) | (uint32_t(tint.g) << 8) | tint.b;
    const uint32_t* base = texture->data() + std::size_t(y) * texture->width() + x;
    // The untinted region has its own entry under white, so its texels are scanned once for all
    // its small tints.
    const Entry& plain = entry(texture, {texture->id(), x, y, w, h, 0xFFFFFF});
    if (rgb == 0xFFFFFF || plain.coverage == Coverage::Transparent) {
        return {base, w, h, texture->width(), plain.coverage};
    }
    // The coverage of the plain region holds for the tinted one as well, because tinting leaves
    // alpha alone.
    const Coverage coverage = plain.coverage;
    if (w * h <= kScratchTexels) {
        scratch_.resize(std::size_t(w) * h);
        tintRegion(base, texture->width(), w, h, tint, scratch_.data());
        // The next small tint overwrites this buffer, so the result must be used before get() is
        // called again. Its stride is w, not the texture's width.
        return {scratch_.data(), w, h, w, coverage};
    }
    Entry& e = entry(texture, {texture->id(), x, y, w, h, rgb});
    if (e.tinted.empty()) {
        e.tinted.resize(std::size_t(w) * h);
        tintRegion(base, texture->width(), w, h, tint, e.tinted.data());
        // Has to mirror the subtraction in endFrame(), or the size limit would drift.
        tintedBytes_ += e.tinted.size() * 4;
    }
    return {e.tinted.data(), w, h, w, coverage};
}

void TextureTints::endFrame() {
    ++frame_;
    // Going over the limit starts a sweep at once instead of waiting for the 30th frame.
    const bool crowded = tintedBytes_ > kMaxTintedBytes;
    if (!crowded && frame_ % 30 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // Entries without a tinted copy are never stale and go only with their texture. Below the
        // size limit, a copy last used at frame 10 is too old from frame 131 and goes at the next
        // sweep, frame 150.
        const bool stale = !e.tinted.empty() && (crowded || frame_ - e.lastUsed > kKeepFrames);
        if (e.texture.expired() || stale) {
            tintedBytes_ -= e.tinted.size() * 4;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
