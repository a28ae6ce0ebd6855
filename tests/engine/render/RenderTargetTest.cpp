#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/GoldenImage.h"

using namespace engine;

namespace {

DrawQuad box(Rect r, Color4B c) {
    DrawQuad q;
    q.size = r.size;
    q.transform = AffineTransform::translation(r.origin.x, r.origin.y);
    q.color = c;
    return q;
}

// Half-transparent panels on a transparent target: saving without alpha must
// keep their colours, and the read-back must be upright.
DrawList panels() {
    return {box(Rect(0, 0, 64, 16), {200, 30, 30, 255}),       // bottom strip
            box(Rect(8, 24, 40, 30), {30, 200, 60, 128}),      // half transparent
            box(Rect(30, 34, 26, 10), {250, 250, 250, 255})};  // top right of it
}

}  // namespace

TEST(RenderTarget, SavedWithoutAlphaAndReadBack) {
    RenderTarget target(64, 48);
    target.beginWithClear({0, 0, 0, 0});
    target.draw(panels());
    target.end();
    test::TempDir temp;
    ASSERT_TRUE(target.saveToFile(temp.path(), "Image_Save.png", false));
    std::optional<Image> saved = Image::loadPng(temp.file("Image_Save.png"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixel(0, 47), Color4B(200, 30, 30, 255));  // bottom strip at the bottom
    EXPECT_EQ(saved->pixel(0, 0), Color4B(0, 0, 0, 255));       // no alpha: opaque black
    EXPECT_TRUE(golden::compare(*saved, "render_target_no_alpha.png"));
}

TEST(RenderTarget, ImageOrientationTextureAndDrawingState) {
    RenderTarget target(16, 8);
    const std::size_t before = Log::count();
    target.draw(panels());  // not begun: ignored, said once
    target.draw(panels());
    EXPECT_EQ(Log::count(), before + 1);
    EXPECT_EQ(target.toImage().pixel(0, 7).a, 0);

    target.begin();
    EXPECT_TRUE(target.isDrawing());
    target.draw({box(Rect(0, 0, 16, 2), {0, 0, 255, 255})});  // the bottom two rows
    target.end();
    EXPECT_EQ(target.toImage(true).pixel(0, 7), Color4B(0, 0, 255, 255));
    EXPECT_EQ(target.toImage(false).pixel(0, 0), Color4B(0, 0, 255, 255));

    // begin() keeps what is there; the texture shows the contents upright.
    target.begin();
    target.draw({box(Rect(0, 6, 16, 2), {255, 0, 0, 255})});
    target.end();
    TexturePtr texture = target.toTexture("rt");
    ASSERT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->pixels()[0], 0xFFFF0000u);       // top row red
    EXPECT_EQ(texture->pixels()[7 * 16], 0xFF0000FFu);  // bottom row still blue
}
