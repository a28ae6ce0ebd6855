/*
 * Holds one zoom factor and one focus point, kept in left-view coordinates, and derives the
 * transforms of both views from them, so the two pictures stay in step. The right view differs
 * only by the view offset. A pinch works from values that beginGesture stores, so it must run
 * before moveGesture. Zooming, panning and pinching each finish by clamping the focus.
 */
#include "Classes/PlayZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Two fingers closer than this give no distance to scale by: they only pan.
constexpr float kMinFingerGap = 8.0f;

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

PlayZoom::PlayZoom(engine::Rect leftBox, float viewOffset)
    : leftBox_(leftBox), offset_(viewOffset), focus_(leftBox.midX(), leftBox.midY()) {}

engine::Vec2 PlayZoom::centre(int view) const {
    return {leftBox_.midX() + static_cast<float>(view) * offset_, leftBox_.midY()};
}

engine::Rect PlayZoom::viewBox(int view) const {
    engine::Rect box = leftBox_;
    box.origin.x += static_cast<float>(view) * offset_;
    return box;
}

int PlayZoom::viewAt(engine::Vec2 p) const {
    for (int v = 0; v < 2; ++v)
        if (viewBox(v).containsPoint(p)) return v;
    return -1;
}

// Outside both boxes the horizontally closer centre wins, and a tie goes left, so callers get a
// usable view index.
int PlayZoom::viewNear(engine::Vec2 p) const {
    const int v = viewAt(p);
    if (v >= 0) return v;
    return std::abs(p.x - centre(0).x) <= std::abs(p.x - centre(1).x) ? 0 : 1;
}

// Places a node scaled by zoom_ about its origin so that the focus lands on the view's centre:
// centre 270, focus 300, zoom 2 gives 270 - 600 = -330.
engine::Vec2 PlayZoom::viewPosition(int view) const {
    const engine::Vec2 c = centre(view);
    const float ownX = focus_.x + static_cast<float>(view) * offset_;
    return {c.x - zoom_ * ownX, c.y - zoom_ * focus_.y};
}

engine::Vec2 PlayZoom::toPicture(int view, engine::Vec2 p) const {
    const engine::Vec2 c = centre(view);
    return {focus_.x + static_cast<float>(view) * offset_ + (p.x - c.x) / zoom_,
            focus_.y + (p.y - c.y) / zoom_};
}

// At zoom 1 the focus is pinned to the centre; at 2, a box 400 wide lets it move 100 either way.
void PlayZoom::clampFocus() {
    // The zoomed picture always fills its view: nothing beyond its edges comes into sight.
    const float hx = leftBox_.size.width / 2 * (1.0f - 1.0f / zoom_);
    const float hy = leftBox_.size.height / 2 * (1.0f - 1.0f / zoom_);
    focus_.x = std::clamp(focus_.x, leftBox_.midX() - hx, leftBox_.midX() + hx);
    focus_.y = std::clamp(focus_.y, leftBox_.midY() - hy, leftBox_.midY() + hy);
}

void PlayZoom::zoomAbout(engine::Vec2 p, float zoom) {
    const int v = viewNear(p);
    const engine::Vec2 c = centre(v);
    // Must be taken before zoom_ changes, since toPicture divides by the current zoom.
    const engine::Vec2 under = toPicture(v, p);  // in view v's own coordinates
    // std::clamp would let a NaN through, so a non-finite request keeps the present zoom.
    zoom_ = std::clamp(std::isfinite(zoom) ? zoom : zoom_, kMinZoom, kMaxZoom);
    focus_ = {under.x - static_cast<float>(v) * offset_ - (p.x - c.x) / zoom_,
              under.y - (p.y - c.y) / zoom_};
    clampFocus();
}

void PlayZoom::panBy(engine::Vec2 delta) {
    // At zoom 2 a drag of 10 moves the focus 5 the opposite way, so the picture follows the
    // pointer.
    focus_ = {focus_.x - delta.x / zoom_, focus_.y - delta.y / zoom_};
    clampFocus();
}

void PlayZoom::reset() {
    zoom_ = 1.0f;
    focus_ = {leftBox_.midX(), leftBox_.midY()};
}

void PlayZoom::beginGesture(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    gestureView_ = viewNear(mid);
    startZoom_ = zoom_;
    startDistance_ = distance(a, b);
    const engine::Vec2 under = toPicture(gestureView_, mid);
    anchor_ = {under.x - static_cast<float>(gestureView_) * offset_, under.y};
}

// Scales from the gesture's start, not the last move, so rounding doesn't build up: fingers going
// from 100 to 150 apart turn 1x into 1.5x.
void PlayZoom::moveGesture(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float d = distance(a, b);
    if (startDistance_ >= kMinFingerGap && d >= kMinFingerGap)
        zoom_ = std::clamp(startZoom_ * d / startDistance_, kMinZoom, kMaxZoom);
    const engine::Vec2 c = centre(gestureView_);
    // Uses the new zoom to keep the anchor under the moving midpoint, until clamping holds it
    // back.
    focus_ = {anchor_.x - (mid.x - c.x) / zoom_, anchor_.y - (mid.y - c.y) / zoom_};
    clampFocus();
}
