#include "engine/scene/ClipNode.h"

#include <algorithm>

namespace engine {

ClipNode* ClipNode::create() {
    return createNode<ClipNode>();
}

bool ClipNode::clipQuad(DrawQuad& q, const Rect& clip) {
    const AffineTransform& t = q.transform;
    const float w = q.size.width, h = q.size.height;
    if (t.b != 0.0f || t.c != 0.0f || t.a == 0.0f || t.d == 0.0f) {
        // Turned (or flat): whole while it touches the rectangle, gone once it does not.
        return t.applyToRect(Rect(0, 0, w, h)).intersectsRect(clip);
    }
    // The rectangle in the quad's own space (a negative scale mirrors it).
    float u0 = (clip.minX() - t.tx) / t.a, u1 = (clip.maxX() - t.tx) / t.a;
    float v0 = (clip.minY() - t.ty) / t.d, v1 = (clip.maxY() - t.ty) / t.d;
    if (u0 > u1) std::swap(u0, u1);
    if (v0 > v1) std::swap(v0, v1);
    u0 = std::max(u0, 0.0f);
    v0 = std::max(v0, 0.0f);
    u1 = std::min(u1, w);
    v1 = std::min(v1, h);
    if (u1 <= u0 || v1 <= v0) return false;
    if (u0 == 0.0f && v0 == 0.0f && u1 == w && v1 == h) return true;  // wholly inside
    if (q.texture && w > 0.0f && h > 0.0f) {
        const Rect s = q.source;
        const float sx = s.size.width / w, sy = s.size.height / h;
        // Texel rows run top-down; node space runs bottom-up, unless the quad is flipped.
        const float top = q.flipY ? v0 : h - v1;
        q.source = Rect(s.minX() + u0 * sx, s.minY() + top * sy, (u1 - u0) * sx, (v1 - v0) * sy);
    }
    q.transform = t * AffineTransform::translation(u0, v0);
    q.size = Size(u1 - u0, v1 - v0);
    return true;
}

void ClipNode::visit(DrawList& out, const AffineTransform& parentToWorld) {
    const std::size_t first = out.size();
    Node::visit(out, parentToWorld);
    if (clip_.size.width <= 0.0f || clip_.size.height <= 0.0f) return;
    std::size_t kept = first;
    for (std::size_t i = first; i < out.size(); ++i) {
        if (!clipQuad(out[i], clip_)) continue;
        if (kept != i) out[kept] = std::move(out[i]);
        ++kept;
    }
    out.resize(kept);
}

}  // namespace engine
