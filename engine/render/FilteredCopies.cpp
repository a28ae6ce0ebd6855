/*
 * Keeps the filtered, tinted pixels of quads between frames and blends them onto a target. find()
 * hands out a stored copy, fills a new one through the caller's callback, or returns null so that
 * the caller draws the quad itself. It stamps the entry with the current frame, and makeRoom() and
 * endFrame() go by that stamp when they drop copies, so endFrame() has to run once after each
 * frame's lookups.
 */
#include "engine/render/FilteredCopies.h"

#include <cstring>

#include "engine/render/PixelMath.h"

namespace engine {

std::size_t FilteredCopies::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (int v : {k.x, k.y, k.w, k.h, k.own.x0, k.own.y0, k.own.x1, k.own.y1}) mix(uint64_t(v));
    for (uint64_t v : k.map) mix(v);
    mix(k.colour);
    mix(uint64_t(k.edges));
    return std::size_t(h);
}

bool FilteredCopies::makeRoom(std::size_t bytes) {
    // A copy of 2048 x 2048 pixels takes 16777216 bytes and just fits; a larger one is turned down
    // before others are dropped for it.
    if (bytes > kMaxBytes) return false;
    // Copies not used this frame go first; those in use stay (they will be drawn again).
    for (auto it = entries_.begin(); bytes_ + bytes > kMaxBytes && it != entries_.end(); ++it) {
        Entry& e = it->second;
        if (e.lastFrame == frame_ || e.copy.pixels.empty()) continue;
        bytes_ -= e.copy.pixels.size() * 4;
        e.copy = {};
    }
    return bytes_ + bytes <= kMaxBytes;
}

const FilteredCopies::Copy* FilteredCopies::find(const Key& key, const Fill& fill) {
    if (key.own.empty()) return nullptr;
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    // A new entry has lastFrame 0, which would pass the second test in frame 1, so fresh is tested
    // too. Both must be read before the stamp below is renewed.
    const bool held = !fresh && e.lastFrame + 1 >= frame_;  // asked for last frame or this one
    e.lastFrame = frame_;
    if (!held) return nullptr;
    if (e.copy.pixels.empty()) {
        const PixelRect& o = key.own;
        const int w = o.x1 - o.x0, h = o.y1 - o.y0;
        const std::size_t area = std::size_t(w) * std::size_t(h);
        if (!makeRoom(area * 4)) return nullptr;
        e.copy.pixels.assign(area, 0);
        bytes_ += area * 4;
        // The clip keeps its open defaults, so all of own is filled even if less is wanted now.
        // With the origin set, pixel (o.x0, o.y0) lands at index 0.
        PixelBox into{e.copy.pixels.data(), w, o.x0, o.y0, o.x1, o.y1};
        into.originX = o.x0;
        into.originY = o.y0;
        fill(into);
        e.copy.runs = TexelRuns::analyse(e.copy.pixels.data(), w, h, w);
    }
    return &e.copy;
}

void FilteredCopies::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame < frame_) {
            bytes_ -= it->second.copy.pixels.size() * 4;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

namespace {
void addRow(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        // The whole pixel is tested, not just its alpha: an add still shows colour where alpha is
        // 0.
        if ((src[i] | src[i + 1]) == 0) continue;
        pixel::narrowTwo(
            pixel::add(pixel::widen(src[i], src[i + 1]), pixel::widen(dst[i], dst[i + 1])),
            dst + i);
    }
    if (i < n && src[i] != 0) {
        dst[i] = pixel::narrowLow(pixel::add(pixel::widen(src[i], 0), pixel::widen(dst[i], 0)));
    }
}
}  // namespace

void blendCopy(const FilteredCopies::Copy& copy, PixelRect own, PixelRect box, uint32_t* target,
               int targetStride, bool additive) {
    const int stride = own.x1 - own.x0, w = box.x1 - box.x0;
    // Where box starts inside the copy: own.x0 = 10 and box.x0 = 30 give column 20. box must lie
    // within own.
    const int x0 = box.x0 - own.x0, y0 = box.y0 - own.y0;
    if (!additive && copy.runs) {
        // Transparent runs skipped, opaque ones copied: most of a picture is one or the other.
        blitRuns(*copy.runs, copy.pixels.data(), stride, x0, y0, w, box.y1 - box.y0, target,
                 targetStride, box.x0, box.y0);
        return;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        const uint32_t* src = copy.pixels.data() + std::size_t(y - own.y0) * stride + x0;
        uint32_t* dst = target + std::size_t(y) * targetStride + box.x0;
        additive ? addRow(src, dst, w) : pixel::overRow(src, dst, w);
    }
}

}  // namespace engine
