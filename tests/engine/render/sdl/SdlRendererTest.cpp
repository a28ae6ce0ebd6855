#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>  // a software renderer drawing into a surface: no window needed

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/SoftwareRenderer.h"

using namespace engine;

namespace {

// An SDL software renderer over a width x height ARGB surface.
class SdlRendererTest : public ::testing::Test {
  protected:
    void open(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Color4B at(int x, int y) const {
        SDL_RenderFlush(renderer_);
        uint32_t p = static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

DrawQuad quadAt(TexturePtr texture, Rect where, Color4B colour = {255, 255, 255, 255}) {
    DrawQuad q;
    if (texture) q.source = Rect(0, 0, float(texture->width()), float(texture->height()));
    q.texture = std::move(texture);
    q.size = where.size;
    q.transform = AffineTransform::translation(where.origin.x, where.origin.y);
    q.color = colour;
    return q;
}

TexturePtr filled(int w, int h, Color4B c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, c);
    return image.toTexture("filled");
}

void expectNear(Color4B actual, Color4B expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

}  // namespace

TEST_F(SdlRendererTest, StretchesTheDesignAndKeepsItsOrientation) {
    open(200, 100);
    SdlRenderer sdl(renderer_);
    sdl.clear({0, 0, 0, 255});
    // Top half red, bottom half blue, on the design's bottom-left quarter. (SDL's
    // software rasteriser samples tiny textures poorly, hence 16 x 16.)
    Image picture(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y, y < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255));
    sdl.draw({quadAt(picture.toTexture(), Rect(0, 0, 512, 384))});
    EXPECT_EQ(sdl.viewport().width, 200);
    expectNear(at(50, 60), {255, 0, 0, 255});  // upper part of the bottom-left quarter
    expectNear(at(50, 95), {0, 0, 255, 255});
    expectNear(at(150, 25), {0, 0, 0, 255});  // top-right quarter untouched
    DrawQuad flipped = quadAt(picture.toTexture(), Rect(512, 384, 512, 384));
    flipped.flipY = true;
    sdl.draw({flipped});
    expectNear(at(150, 5), {0, 0, 255, 255});
    expectNear(at(150, 45), {255, 0, 0, 255});
}

TEST_F(SdlRendererTest, BlendsPremultipliedPixelsTintsAndAdds) {
    open(64, 48);
    SdlRenderer sdl(renderer_, Rect(0, 0, 64, 48));
    sdl.clear({0, 0, 255, 255});
    // Half-transparent red over blue, whichever way the renderer blends.
    sdl.draw({quadAt(filled(8, 8, {255, 0, 0, 128}), Rect(0, 0, 16, 16))});
    expectNear(at(8, 40), {128, 0, 127, 255});
    // A white picture tinted green at half opacity.
    sdl.draw({quadAt(filled(8, 8, {255, 255, 255, 255}), Rect(20, 0, 16, 16), {0, 255, 0, 128})});
    expectNear(at(28, 40), {0, 128, 127, 255});
    // Additive solids add up.
    sdl.clear({0, 0, 0, 255});
    DrawQuad glow = quadAt(nullptr, Rect(0, 0, 64, 48), {100, 0, 0, 255});
    glow.blend = BlendMode::Additive;
    sdl.draw({glow, glow});
    expectNear(at(30, 30), {200, 0, 0, 255});
}

TEST_F(SdlRendererTest, UploadsOncePerTextureAndFreesWhenItIsGone) {
    open(32, 32);
    SdlRenderer sdl(renderer_);
    TexturePtr a = filled(4, 4, {255, 255, 255, 255});
    TexturePtr b = filled(4, 4, {0, 255, 255, 255});
    sdl.draw({quadAt(a, Rect(0, 0, 100, 100)), quadAt(b, Rect(100, 0, 100, 100)),
              quadAt(a, Rect(200, 0, 100, 100))});
    EXPECT_EQ(sdl.cachedTextureCount(), 2u);
    sdl.draw({quadAt(a, Rect(0, 0, 10, 10))});
    EXPECT_EQ(sdl.cachedTextureCount(), 2u);  // b is still alive here
    b.reset();
    sdl.draw({});
    EXPECT_EQ(sdl.cachedTextureCount(), 1u);
}

// Once uploaded, a picture file's texture lets its pixels go (the renderer has them); one
// made in memory cannot get them back and keeps them. Both keep drawing.
TEST_F(SdlRendererTest, UploadedPictureFilesLetTheirPixelsGo) {
    open(32, 32);
    SdlRenderer sdl(renderer_);
    const std::vector<uint32_t> red(16, 0xFFFF0000u);
    auto fromFile = std::make_shared<const Texture>(4, 4, red, "file.png", [&] { return red; });
    TexturePtr inMemory = filled(4, 4, {0, 0, 255, 255});
    for (int frame = 0; frame < 2; ++frame) {
        sdl.draw(
            {quadAt(fromFile, Rect(0, 0, 512, 768)), quadAt(inMemory, Rect(512, 0, 512, 768))});
        EXPECT_FALSE(fromFile->holdsPixels());
        EXPECT_TRUE(inMemory->holdsPixels());
        expectNear(at(8, 16), {255, 0, 0, 255});
        expectNear(at(24, 16), {0, 0, 255, 255});
    }
    EXPECT_EQ(fromFile->pixels(), red);  // read again when asked
}

// SDL's software renderer gets textured quads as copies (its geometry reads outside the
// picture): turned, mirrored, flipped and stretched quads must land as ours do. A quadrant
// picture shows any wrong turn or flip as whole quadrants of the wrong colour.
TEST_F(SdlRendererTest, CopiesLandWhereTheSoftwareRendererDrawsTheQuads) {
    open(256, 192);
    Image picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y,
                             y < 16
                                 ? (x < 16 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255))
                                 : (x < 16 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255)));
    const TexturePtr texture = picture.toTexture("quadrants");
    auto placed = [](float x, float y, float degrees, float sx, float sy) {
        const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
        return AffineTransform::translation(x, y) * AffineTransform{c, s, -s, c, 0, 0} *
               AffineTransform::scale(sx, sy) * AffineTransform::translation(-40, -30);
    };
    struct Case {
        const char* name;
        AffineTransform transform;
        bool flipY;
    };
    const Case cases[] = {
        {"straight", placed(128, 96, 0, 1, 1), false},
        {"turned", placed(128, 96, 30, 1, 1), false},
        {"mirrored", placed(128, 96, 0, -1, 1), false},
        {"upside down", placed(128, 96, 0, 1, -1), false},
        {"flipped", placed(128, 96, 0, 1, 1), true},
        {"turned and stretched", placed(128, 96, -60, 1.5f, 0.8f), false},
    };
    for (const Case& c : cases) {
        DrawQuad q = quadAt(texture, Rect(0, 0, 80, 60));
        q.transform = c.transform;
        q.flipY = c.flipY;
        SdlRenderer sdl(renderer_, Rect(0, 0, 256, 192));
        ASSERT_TRUE(sdl.copiesQuads());
        sdl.clear({0, 0, 0, 255});
        sdl.draw({q});
        SDL_RenderFlush(renderer_);
        SoftwareRenderer ours(256, 192, Rect(0, 0, 256, 192));
        ours.clear({0, 0, 0, 255});
        ours.draw(DrawList{q});
        const Image expected = ours.readImage();
        long long total = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const Color4B a = at(x, y), b = expected.pixel(x, y);
                total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        // Edges are sampled differently; a wrong quadrant alone would be about 9 levels.
        EXPECT_LT(double(total) / (256 * 192 * 3), 2.0) << c.name;
    }
}

// The premultiplied blend modes need a renderer that has custom blend modes (OpenGL
// and the like). Without a display this is skipped; run it with
//   xvfb-run -a build/<dir>/tests/engine_render_sdl_tests
TEST(SdlRendererWindow, PremultipliedBlendingOnAnAcceleratedRenderer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    }
    {
        SdlRenderer sdl(renderer, Rect(0, 0, 64, 48));
        EXPECT_TRUE(sdl.premultiplied());
        sdl.clear({0, 0, 255, 255});
        DrawQuad glow = quadAt(nullptr, Rect(32, 0, 32, 48), {100, 0, 0, 255});
        glow.blend = BlendMode::Additive;
        sdl.draw(
            {quadAt(filled(16, 16, {255, 0, 0, 128}), Rect(0, 0, 16, 16)),
             quadAt(filled(16, 16, {255, 255, 255, 255}), Rect(16, 0, 16, 16), {0, 255, 0, 128}),
             glow, glow});
        std::vector<uint32_t> px(64 * 48);
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 64 * 4),
            0);
        auto at = [&](int x, int y) {
            uint32_t p = px[y * 64 + x];
            return Color4B(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255);
        };
        expectNear(at(8, 40), {128, 0, 127, 255});   // half-transparent red over blue
        expectNear(at(24, 40), {0, 128, 127, 255});  // white tinted green, half opacity
        expectNear(at(48, 20), {200, 0, 255, 255});  // two additive reds on blue
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
