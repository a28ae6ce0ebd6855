/*
 * Pins down the edge rules of rectangles and the composition order of affine transforms, using
 * small figures that can be worked by hand.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Rect, ContainsIncludesEdgesAndTouchingRectsIntersect) {
    // Spans x 10 to 40 and y 20 to 60, with both ends counted as inside.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));  // corner touch
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 10, 20)));  // other corner
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 20, 5, 5)));
}

TEST(AffineTransform, ComposeInvertAndBoundingBox) {
    // The right-hand factor applies first: (1, 1) scales to (2, 3), then moves to (102, 53).
    // Swapping the factors would give (202, 153).
    AffineTransform t = AffineTransform::translation(100, 50) * AffineTransform::scale(2, 3);
    Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 102);
    EXPECT_FLOAT_EQ(p.y, 53);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
    // A quarter turn of a 10 x 20 box gives a 20 x 10 box.
    AffineTransform rot{0, -1, 1, 0, 0, 0};
    Rect box = rot.applyToRect(Rect(0, 0, 10, 20));
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 10);
}
