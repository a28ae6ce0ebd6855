// Where the play scene looks when the pack lets the player zoom ("PinchZoom"): a zoom factor
// from 1 to 3 and the picture point shown at the centre of both views, so the two views always
// show the same part of the picture. Pure geometry of the play layer's space (design points);
// PlayArea turns fingers, the wheel and keys into calls here and places its two view nodes from
// viewPosition(). Engine thread only.
#pragma once

#include "engine/base/Geometry.h"

class PlayZoom {
  public:
    static constexpr float kMinZoom = 1.0f;
    static constexpr float kMaxZoom = 3.0f;

    // `leftBox`: the left picture's box in the play layer; the right one lies `viewOffset`
    // to its right.
    PlayZoom(engine::Rect leftBox, float viewOffset);
    PlayZoom() = default;

    float zoom() const { return zoom_; }
    // The left picture's point shown at the centre of the left view (its twin at the right).
    engine::Vec2 focus() const { return focus_; }

    // The view (0 left, 1 right) whose box holds `p`, or -1.
    int viewAt(engine::Vec2 p) const;
    // The box of view v in the play layer: where it is seen, whatever the zoom.
    engine::Rect viewBox(int view) const;
    // Where view v's node sits; its scale is zoom(). Its children keep their unzoomed places.
    engine::Vec2 viewPosition(int view) const;
    // The unzoomed point (the view node's own coordinates) under play-layer point p of view v.
    engine::Vec2 toPicture(int view, engine::Vec2 p) const;

    // Zooms to `zoom` (kept within 1..3) keeping the picture point under `p` where it is.
    void zoomAbout(engine::Vec2 p, float zoom);
    // Moves the picture with a finger that moved by `delta` (play-layer points).
    void panBy(engine::Vec2 delta);
    void reset();

    // Two fingers: put down at a and b, then moved to a and b. The picture point under their
    // midpoint at the start stays under their midpoint; the zoom follows their distance.
    void beginGesture(engine::Vec2 a, engine::Vec2 b);
    void moveGesture(engine::Vec2 a, engine::Vec2 b);

  private:
    engine::Vec2 centre(int view) const;
    int viewNear(engine::Vec2 p) const;  // the view holding p, else the one nearer to it
    void clampFocus();

    engine::Rect leftBox_;
    float offset_ = 0.0f;
    float zoom_ = 1.0f;
    engine::Vec2 focus_;
    // The gesture under way.
    float startZoom_ = 1.0f;
    float startDistance_ = 0.0f;
    engine::Vec2 anchor_;
    int gestureView_ = 0;
};
