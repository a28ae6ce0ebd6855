/*
 * Maps points of a 1024 x 768 design onto 2048 x 1000 pixels and back, with x doubled and y
 * flipped and scaled by 1000 / 768.
 */
#include "engine/render/Viewport.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Viewport, MapsDesignOntoPixelsAndBack) {
    Viewport v;
    v.width = 2048;
    v.height = 1000;
    Vec2 p = v.designToPixel().apply({1024, 768});
    EXPECT_FLOAT_EQ(p.x, 2048);
    EXPECT_FLOAT_EQ(p.y, 0);  // design top is pixel row 0
    p = v.designToPixel().apply({0, 0});
    EXPECT_FLOAT_EQ(p.y, 1000);
    Vec2 d = v.pixelToDesign({1024, 500});
    EXPECT_NEAR(d.x, 512, 1e-3);
    EXPECT_NEAR(d.y, 384, 1e-3);
}
