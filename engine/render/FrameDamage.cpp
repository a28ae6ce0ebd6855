#include "engine/render/FrameDamage.h"

#include "engine/base/RealChars.h"

#include "engine/base/Assert.h"

namespace engine {

FrameDamage::Record FrameDamage::record(const DrawQuad& q, PixelRect box) {
    // Floats by their bits: -0 and 0, or two NaNs, count as a change, which is only
    // ever a cautious answer.
    auto bits = [](float f) { return bitCast<uint32_t>(f); };
    const AffineTransform& t = q.transform;
    const uint32_t colour = uint32_t(q.color.r) | uint32_t(q.color.g) << 8 |
                            uint32_t(q.color.b) << 16 | uint32_t(q.color.a) << 24;
    const uint32_t flags = uint32_t(q.blend == BlendMode::Additive) | uint32_t(q.flipY) << 1;
    return {q.texture ? q.texture->id() : 0,
            {bits(q.source.origin.x), bits(q.source.origin.y), bits(q.source.size.width),
             bits(q.source.size.height), bits(q.size.width), bits(q.size.height), bits(t.a),
             bits(t.b), bits(t.c), bits(t.d), bits(t.tx), bits(t.ty), colour, flags},
            box};
}

void FrameDamage::damage(PixelRect box) {
    if (box.empty()) return;
    // Join boxes that overlap or lie so close that one box costs no more than two; keep
    // going, as a joined box may reach others.
    for (std::size_t i = 0; i < damaged_.size();) {
        const PixelRect both = box.joined(damaged_[i]);
        if (box.intersects(damaged_[i]) || both.area() <= box.area() + damaged_[i].area() + 4096) {
            box = both;
            damaged_.erase(damaged_.begin() + std::ptrdiff_t(i));
            i = 0;
        } else {
            ++i;
        }
    }
    damaged_.push_back(box);
    if (damaged_.size() > kMaxBoxes) {
        PixelRect all = damaged_[0];
        for (const PixelRect& b : damaged_) all = all.joined(b);
        damaged_.assign(1, all);
    }
}

const std::vector<PixelRect>& FrameDamage::update(const DrawList& list,
                                                  const std::vector<PixelRect>& boxes,
                                                  uint32_t background, PixelRect target) {
    ENGINE_ASSERT(boxes.size() == list.size(),
                  "FrameDamage::update takes one box per quad of the list, in the list's order");
    next_.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        next_.push_back(record(list[i], boxes[i].clipped(target)));
    }
    damaged_.clear();
    if (!valid_ || background != background_) {
        damaged_.push_back(target);
    } else {
        // The same quads at the start and at the end, around a middle where quads came or
        // went (a popup's, a burst of particles): outside the middle's boxes every pixel
        // meets the same quads in the same order. A middle of the same length on both
        // sides is compared place by place.
        const std::size_t n = last_.size(), m = next_.size(), shorter = std::min(n, m);
        std::size_t head = 0, tail = 0;
        while (head < shorter && last_[head] == next_[head]) ++head;
        while (tail < shorter - head && last_[n - 1 - tail] == next_[m - 1 - tail]) ++tail;
        for (std::size_t i = head; i < n - tail; ++i) {
            if (n == m && last_[i] == next_[i]) continue;
            damage(last_[i].box);
        }
        for (std::size_t i = head; i < m - tail; ++i) {
            if (n == m && last_[i] == next_[i]) continue;
            damage(next_[i].box);
        }
    }
#ifndef NDEBUG
    // The painter relies on these: each pixel painted once, and none outside the target.
    for (std::size_t i = 0; i < damaged_.size(); ++i) {
        ENGINE_ASSERT(damaged_[i].clipped(target) == damaged_[i],
                      "a damaged box reaches outside the target");
        for (std::size_t j = i + 1; j < damaged_.size(); ++j)
            ENGINE_ASSERT(!damaged_[i].intersects(damaged_[j]), "damaged boxes overlap");
    }
#endif
    std::swap(last_, next_);
    background_ = background;
    valid_ = true;
    return damaged_;
}

}  // namespace engine
