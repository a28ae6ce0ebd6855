#include "engine/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/BilinearBlit.h"  // the filtered loop, as the reference
#include "tests/engine/render/GoldenImage.h"
#include "tests/engine/render/GoldenScenes.h"

using namespace engine;
using namespace renderscenes;

namespace {

// Golden scenes are drawn 1:1 (one design point per pixel) on a 128 x 96 target.
Image render(const DrawList& list, Color4B background = {40, 40, 48, 255}) {
    SoftwareRenderer renderer(128, 96, Rect(0, 0, 128, 96));
    renderer.clear(background);
    renderer.draw(list);
    return renderer.readImage();
}

}  // namespace

TEST(SoftwareRenderer, GoldenScenes) {
    for (const GoldenScene& scene : goldenScenes()) {
        SCOPED_TRACE(scene.golden);
        EXPECT_TRUE(golden::compare(render(scene.list), scene.golden));
    }
}

TEST(SoftwareRenderer, SameListGivesSameBytes) {
    EXPECT_EQ(render(transformsScene()).bytes(), render(transformsScene()).bytes());
}

TEST(SoftwareRenderer, WholePixelPlacementCopiesTexelsExactly) {
    TexturePtr t = testPicture();
    SoftwareRenderer renderer(64, 48, Rect(0, 0, 64, 48));
    renderer.draw(DrawList{place(t, {10, 7})});
    EXPECT_EQ(renderer.stats().exact, 1);
    // Design y 7 is the picture's bottom edge; its top row lands on pixel row 48-7-24.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(renderer.pixels()[(17 + y) * 64 + 10 + x], t->pixels()[y * 32 + x])
                << x << "," << y;
        }
    }
    EXPECT_EQ(renderer.pixels()[16 * 64 + 10], 0u);  // just above: untouched
}

TEST(SoftwareRenderer, ExactCountsOnlyQuadsTheUntransformedPathDrew) {
    TexturePtr t = testPicture();
    DrawQuad tinted = place(t, {10, 7});
    tinted.color = {255, 128, 255, 255};
    const struct {
        const char* what;
        DrawQuad quad;
        int exact;
    } cases[] = {
        {"whole pixels", place(t, {10, 7}), 1},
        {"whole pixels, half opacity", place(t, {10, 7}, 1, 0, {0, 0}, 128), 1},
        {"whole pixels, tinted", tinted, 0},
        {"half a pixel off", place(t, {10.5f, 7}), 0},
        {"scaled", place(t, {10, 7}, 1.5f), 0},
    };
    for (const auto& c : cases) {
        SoftwareRenderer renderer(64, 48, Rect(0, 0, 64, 48));
        renderer.draw(DrawList{c.quad});
        EXPECT_EQ(renderer.stats().drawn, 1) << c.what;
        EXPECT_EQ(renderer.stats().exact, c.exact) << c.what;
    }
}

TEST(SoftwareRenderer, DesignStretchesOntoAnyTargetSize) {
    // Exact fit on a 2:1 target: x and y scale on their own.
    SoftwareRenderer renderer(200, 100);
    renderer.draw(DrawList{solid(Rect(0, 0, 512, 384), {255, 0, 0, 255})});
    Image image = renderer.readImage();
    EXPECT_EQ(image.pixel(0, 99), Color4B(255, 0, 0, 255));   // design origin: bottom-left
    EXPECT_EQ(image.pixel(99, 50), Color4B(255, 0, 0, 255));  // up to half of each side
    EXPECT_EQ(image.pixel(100, 50).a, 0);
    EXPECT_EQ(image.pixel(99, 49).a, 0);
    renderer.draw(DrawList{solid(Viewport::kDesign, {0, 0, 255, 255})});
    image = renderer.readImage();
    EXPECT_EQ(image.pixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image.pixel(199, 99), Color4B(0, 0, 255, 255));
}

TEST(SoftwareRenderer, BlendingArithmetic) {
    Image white(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white.setPixel(x, y, {255, 255, 255, 255});
    TexturePtr w = white.toTexture();
    SoftwareRenderer renderer(4, 4, Rect(0, 0, 4, 4));
    renderer.clear({0, 0, 255, 255});
    DrawQuad q = place(w, {0, 0});
    q.color = {255, 0, 0, 128};  // red tint at half opacity over blue
    renderer.draw(DrawList{q});
    EXPECT_EQ(renderer.readImage().pixel(1, 1), Color4B(128, 0, 127, 255));

    // Large tinted pictures are tinted once and reused; the result is the same.
    Image big(80, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) big.setPixel(x, y, {255, 255, 255, 255});
    DrawQuad large = place(big.toTexture(), {-40, -40});
    large.color = {255, 0, 0, 128};
    for (int frame = 0; frame < 2; ++frame) {
        renderer.clear({0, 0, 255, 255});
        renderer.draw(DrawList{large});
        EXPECT_EQ(renderer.readImage().pixel(1, 1), Color4B(128, 0, 127, 255));
    }

    renderer.clear({0, 0, 0, 255});
    DrawQuad glow = solid(Rect(0, 0, 4, 4), {100, 0, 0, 255});
    glow.blend = BlendMode::Additive;
    renderer.draw(DrawList{glow, glow, glow});  // adds up and saturates
    EXPECT_EQ(renderer.readImage().pixel(2, 2), Color4B(255, 0, 0, 255));
}

TEST(SoftwareRenderer, SourceRectDoesNotBleedFromTheRestOfTheTexture) {
    // Two halves of an atlas; only the right (green) half is drawn, magnified.
    Image atlas(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            atlas.setPixel(x, y, x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255));
    DrawQuad q = place(atlas.toTexture(), {3.3f, 2.7f}, 5, 0);
    q.source = Rect(4, 0, 4, 4);
    q.size = Size(4, 4);
    SoftwareRenderer renderer(32, 32, Rect(0, 0, 32, 32));
    renderer.draw(DrawList{q});
    Image image = renderer.readImage();
    int painted = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color4B p = image.pixel(x, y);
            EXPECT_EQ(p.r, 0) << x << "," << y;
            painted += p.a > 0;
        }
    }
    EXPECT_EQ(painted, 20 * 20);
}

TEST(SoftwareRenderer, SkipsWhatCannotShow) {
    TexturePtr t = testPicture();
    Image clear(8, 8);
    DrawQuad degenerate = place(t, {10, 10});
    degenerate.transform = AffineTransform::scale(0, 1);
    DrawQuad emptySource = place(t, {10, 10});
    emptySource.source = Rect(40, 0, 10, 10);  // beside the texture
    const DrawList list = {
        place(t, {10, 10}, 1, 0, {0, 0}, 0),  // opacity 0
        place(t, {500, 10}),                  // off the target
        place(clear.toTexture(), {10, 10}),   // nothing but transparent texels
        degenerate,
        emptySource,
        solid(Rect(0, 0, 0, 5), {255, 255, 255, 255}),
    };
    SoftwareRenderer renderer(64, 48, Rect(0, 0, 64, 48));
    renderer.draw(list);
    EXPECT_EQ(renderer.stats().skipped, int(list.size()));
    EXPECT_EQ(renderer.stats().drawn, 0);
    for (int i = 0; i < 64 * 48; ++i) ASSERT_EQ(renderer.pixels()[i], 0u);
}

TEST(SoftwareRenderer, HugeAndVanishingQuadsAreSafe) {
    TexturePtr t = testPicture();
    SoftwareRenderer renderer(64, 48, Rect(0, 0, 64, 48));
    // A turned solid far larger than pixman's coordinate range still covers the target.
    DrawQuad wall = place(nullptr, {32, 24}, 5000, 30, {0.5f, 0.5f});  // centred on the target
    wall.color = {0, 128, 0, 255};
    renderer.draw(DrawList{wall});
    Image image = renderer.readImage();
    EXPECT_EQ(image.pixel(0, 0), Color4B(0, 128, 0, 255));
    EXPECT_EQ(image.pixel(63, 47), Color4B(0, 128, 0, 255));
    // A picture blown up ten thousand times and turned, and one shrunk to nothing.
    renderer.draw(DrawList{place(t, {32, 24}, 10000, 10, {0.5f, 0.5f}),
                           place(t, {32, 24}, 1e-7f, 10, {0.5f, 0.5f})});
    EXPECT_EQ(renderer.readImage().pixel(32, 24).a, 255);
}

TEST(SoftwareRenderer, OneColourPictureLooksAsTheFilteredLoopDrawsIt) {
    // A one-colour picture (a popup's dimmer) is drawn as a fill; the pixels must be the
    // ones the bilinear loop gives, tint, opacity and blend included.
    Image flat(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) flat.setPixel(x, y, {200, 120, 40, 180});
    const TexturePtr t = flat.toTexture();
    const float tx = 13.25f, ty = 20.3f, sx = 1.7f, sy = 0.8f;
    // Pixel -> texel for a 1:1 design on 128 x 96 (y flipped), as the renderer maps it.
    const double toTexel[6] = {1 / sx, 0, 0, 1 / sy, -tx / sx, 10 - (96 - ty) / sy};
    struct Case {
        Color4B colour;
        BlendMode blend;
    } cases[] = {{{255, 255, 255, 255}, BlendMode::Normal},
                 {{120, 200, 255, 160}, BlendMode::Normal},
                 {{255, 90, 255, 255}, BlendMode::Additive}};
    for (const Case& c : cases) {
        DrawQuad q = place(t, {0, 0});
        q.transform = AffineTransform::translation(tx, ty) * AffineTransform::scale(sx, sy);
        q.color = c.colour;
        q.blend = c.blend;
        SoftwareRenderer renderer(128, 96, Rect(0, 0, 128, 96));
        renderer.clear({40, 90, 48, 255});
        std::vector<uint32_t> expected(renderer.pixels(), renderer.pixels() + 128 * 96);
        renderer.draw(DrawList{q});
        blitBilinear(padTexels({t->data(), 20, 10, 20}, Edges::Crisp).data(), 20, 10, toTexel,
                     {expected.data(), 128, 0, 0, 128, 96}, c.colour,
                     c.blend == BlendMode::Additive, Edges::Crisp);
        int differing = 0;
        for (int i = 0; i < 128 * 96; ++i) differing += renderer.pixels()[i] != expected[i];
        EXPECT_EQ(differing, 0) << "tint " << int(c.colour.r) << "," << int(c.colour.g) << ","
                                << int(c.colour.b) << " opacity " << int(c.colour.a);
        EXPECT_NE(renderer.pixels()[(96 - 24) * 128 + 30], 0xFF285A30u);  // it did draw
    }
}

// clear() paints lazily: not under a picture copied opaquely over it, everywhere else as asked.
TEST(SoftwareRenderer, ClearUnderAnOpaqueCopyGivesTheSameBytes) {
    Image opaque(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            opaque.setPixel(x, y, {uint8_t(x * 6), uint8_t(y * 8), 90, 255});
    const TexturePtr t = opaque.toTexture("opaque");
    DrawQuad glass = solid(Rect(20, 10, 60, 40), {30, 200, 250, 120});
    const struct {
        const char* what;
        DrawList list;
    } cases[] = {
        {"inside", {place(t, {10, 20}), glass}},
        {"hanging off the target", {place(t, {110, 80}), place(t, {-20, -10}), glass}},
        {"behind something", {glass, place(t, {30, 30})}},
        {"nothing drawn", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareRenderer lazy(128, 96, Rect(0, 0, 128, 96)), eager(128, 96, Rect(0, 0, 128, 96));
        lazy.clear({200, 10, 10, 255});
        lazy.draw(c.list);
        eager.drawFrame(c.list, {200, 10, 10, 255});  // fills the whole target first
        ASSERT_TRUE(std::equal(eager.pixels(), eager.pixels() + 128 * 96, lazy.pixels()));
    }
    SoftwareRenderer cleared(8, 8);
    cleared.clear({0, 0, 255, 255});
    EXPECT_EQ(cleared.pixels()[63], 0xFF0000FFu);
    EXPECT_EQ(cleared.readImage().pixel(3, 3).b, 255);
}
