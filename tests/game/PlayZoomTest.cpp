// The zoom's geometry: where a finger's point is in the picture at any zoom, the zoom kept
// within 1..3, and the picture always filling its view.
#include "Classes/PlayZoom.h"

#include <gtest/gtest.h>

namespace {

const engine::Rect kLeft(11, 116, 460, 530);  // the left picture's box; the right one 540 on

void expectNear(engine::Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

TEST(PlayZoom, ThePointUnderTheFingersStaysUnderThemInBothViews) {
    PlayZoom zoom(kLeft, 540);
    expectNear(zoom.toPicture(0, {100, 200}), 100, 200);  // unzoomed: the point itself
    zoom.beginGesture({270, 381}, {370, 381});            // about (320, 381), 100 apart
    zoom.moveGesture({195, 381}, {445, 381});             // 250 apart
    EXPECT_NEAR(zoom.zoom(), 2.5f, 1e-4);
    expectNear(zoom.toPicture(0, {320, 381}), 320, 381);
    // The same spot of the right view shows the same point, 540 on.
    expectNear(zoom.toPicture(1, {860, 381}), 860, 381);
    // 100 points on screen are 40 in the picture.
    expectNear(zoom.toPicture(0, {420, 381}), 360, 381);
    // Each view node's place maps its own (unzoomed) coordinates onto the screen.
    for (int v = 0; v < 2; ++v) {
        const engine::Vec2 at = zoom.viewPosition(v);
        const engine::Vec2 own = zoom.toPicture(v, {300.0f + 540.0f * v, 250});
        expectNear({at.x + zoom.zoom() * own.x, at.y + zoom.zoom() * own.y}, 300.0f + 540.0f * v,
                   250);
    }
    // The fingers moving together pan; a pinch past 3 stops at 3, one under 1 at 1.
    zoom.moveGesture({215, 381}, {465, 381});
    expectNear(zoom.toPicture(0, {340, 381}), 320, 381);
    zoom.moveGesture({0, 381}, {600, 381});
    EXPECT_FLOAT_EQ(zoom.zoom(), 3.0f);
    zoom.moveGesture({310, 381}, {330, 381});
    EXPECT_FLOAT_EQ(zoom.zoom(), 1.0f);
    expectNear(zoom.focus(), 241, 381);  // at 1x the whole picture, whatever the fingers
}

TEST(PlayZoom, ThePictureAlwaysFillsItsView) {
    struct Case {
        engine::Vec2 about;
        float zoom;
        engine::Vec2 pan;
        engine::Vec2 focus;
    } cases[] = {
        {{241, 381}, 2, {0, 0}, {241, 381}},
        {{11, 646}, 2, {0, 0}, {126, 513.5f}},       // a corner: the focus stops short of it
        {{241, 381}, 2, {-5000, 0}, {356, 381}},     // panned far: to the right edge only
        {{241, 381}, 9, {0, 0}, {241, 381}},         // 3 at most
        {{241, 381}, 0.2f, {300, 300}, {241, 381}},  // 1 at least, where nothing pans
        {{800, 381}, 2, {0, 0}, {250.5f, 381}},      // in the right view: its twin 540 to the left
    };
    for (const Case& c : cases) {
        PlayZoom zoom(kLeft, 540);
        zoom.zoomAbout(c.about, c.zoom);
        zoom.panBy(c.pan);
        EXPECT_GE(zoom.zoom(), 1.0f);
        EXPECT_LE(zoom.zoom(), 3.0f);
        expectNear(zoom.focus(), c.focus.x, c.focus.y);
        // The view's corners show points of the picture.
        for (engine::Vec2 corner : {engine::Vec2{11, 116}, engine::Vec2{471, 646}}) {
            const engine::Vec2 p = zoom.toPicture(0, corner);
            EXPECT_GE(p.x, 11 - 1e-3);
            EXPECT_LE(p.x, 471 + 1e-3);
            EXPECT_GE(p.y, 116 - 1e-3);
            EXPECT_LE(p.y, 646 + 1e-3);
        }
    }
}

}  // namespace
