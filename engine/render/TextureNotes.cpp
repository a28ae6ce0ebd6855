/*
 * Remembers, per texture id and rectangle, what a scan of the texels showed, so that repeated
 * draws need not scan again. note() scans a region when it first meets it; runs() and padded() add
 * their costlier results when first asked. Notes hold the texture weakly, so they do not keep it
 * alive, and endFrame() sweeps out the dead ones.
 */
#include "engine/render/TextureNotes.h"

namespace engine {
namespace {

TextureNotes::Coverage scan(const uint32_t* p, int w, int h, int stride,
                            std::optional<uint32_t>& uniform) {
    bool opaque = true, transparent = true, same = true;
    // Read before any size check, so the region must hold at least one texel.
    const uint32_t first = p[0];
    for (int y = 0; y < h && (opaque || transparent || same); ++y) {
        const uint32_t* row = p + std::size_t(y) * stride;
        // ANDed alphas stay 0xFF only if all were (0xFF & 0xFE is 0xFE), ORed alphas stay 0 only
        // if all were, and the XORs stay 0 only if every texel equals the first.
        uint32_t all = 0xFFFFFFFFu, any = 0, differ = 0;
        for (int x = 0; x < w; ++x) {
            all &= row[x];
            any |= row[x];
            differ |= row[x] ^ first;
        }
        opaque = opaque && (all >> 24) == 0xFF;
        transparent = transparent && (any >> 24) == 0;
        same = same && differ == 0;
    }
    if (same) uniform = first;
    if (transparent) return TextureNotes::Coverage::Transparent;
    return opaque ? TextureNotes::Coverage::Opaque : TextureNotes::Coverage::Mixed;
}

}  // namespace

std::size_t TextureNotes::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.id * 0x9E3779B97F4A7C15ull;
    for (uint64_t v : {uint64_t(k.x), uint64_t(k.y), uint64_t(k.w), uint64_t(k.h)}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return std::size_t(h);
}

TextureNotes::Note& TextureNotes::note(const TexturePtr& texture, int x, int y, int w, int h) {
    auto [it, fresh] = notes_.try_emplace(Key{texture->id(), x, y, w, h});
    Note& n = it->second;
    if (fresh) {
        n.texture_ = texture;
        n.x_ = x;
        n.y_ = y;
        n.w_ = w;
        n.h_ = h;
        // region() uses x_ and y_, so they have to be set before this.
        n.coverage_ = scan(n.region(*texture), w, h, texture->width(), n.uniform_);
    }
    return n;
}

const TexelRuns* TextureNotes::Note::runs(const Texture& texture) {
    if (!runsMade_) {
        // analyse() may give nothing; the flag keeps such a region from being analysed again on
        // each draw.
        runsMade_ = true;
        runs_ = TexelRuns::analyse(region(texture), w_, h_, texture.width());
    }
    return runs_ ? &*runs_ : nullptr;
}

const uint32_t* TextureNotes::Note::padded(const Texture& texture, Edges edges) {
    // Fade copies sit at index 1, the others at 0; an empty vector means not made yet.
    std::vector<uint32_t>& copy = padded_[edges == Edges::Fade];
    if (copy.empty()) copy = padTexels({region(texture), w_, h_, texture.width()}, edges);
    return copy.data();
}

void TextureNotes::endFrame() {
    // Sweeps on every 30th call only, so a dead texture's note can linger up to that long.
    if (++frame_ % 30 != 0) return;
    for (auto it = notes_.begin(); it != notes_.end();) {
        it = it->second.texture_.expired() ? notes_.erase(it) : std::next(it);
    }
}

}  // namespace engine
