// Our frames on a window's surface, with SDL's dummy video driver (a window whose surface
// is plain memory): what is presented, and that the surface holds the frame afterwards.
#include "engine/render/sdl/SdlSurfaceRenderer.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

class SdlSurfaceRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("surface test", 0, 0, 256, 192, SDL_WINDOW_RESIZABLE);
        ASSERT_TRUE(window_) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Whether the window's surface shows exactly the frame the renderer drew.
    ::testing::AssertionResult surfaceShows(const SdlSurfaceRenderer& renderer) const {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        const Image frame = renderer.readImage();
        if (!s || s->w != frame.width() || s->h != frame.height())
            return ::testing::AssertionFailure() << "the surface is not the frame's size";
        Image shown(s->w, s->h);
        SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch,
                          SDL_PIXELFORMAT_ABGR8888, shown.data(), s->w * 4);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (shown.pixel(x, y) != frame.pixel(x, y))
                    return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
        return ::testing::AssertionSuccess();
    }
    SDL_Window* window_ = nullptr;
};

DrawQuad solid(Rect where, Color4B colour) {
    DrawQuad q;
    q.size = where.size;
    q.transform = AffineTransform::translation(where.origin.x, where.origin.y);
    q.color = colour;
    return q;
}

TEST_F(SdlSurfaceRendererTest, PresentsWhatChangedAndNothingForAnUnchangedFrame) {
    SdlSurfaceRenderer renderer(window_);
    ASSERT_TRUE(renderer.ok());
    DrawList list{solid(Rect(0, 0, 1024, 768), {30, 90, 200, 255}),
                  solid(Rect(100, 100, 64, 64), {250, 200, 0, 255})};
    auto frame = [&] {
        renderer.drawFrame(list);
        renderer.present();
    };
    frame();  // the first frame: all of it
    ASSERT_EQ(renderer.presented().size(), 1u);
    EXPECT_EQ(renderer.presentedPixels(), 256 * 192);
    EXPECT_TRUE(surfaceShows(renderer));

    frame();
    EXPECT_TRUE(renderer.presented().empty());

    list[1].transform = AffineTransform::translation(140, 100);  // the square moves right
    frame();
    EXPECT_GT(renderer.presentedPixels(), 0);
    EXPECT_LT(renderer.presentedPixels(), 256 * 192 / 10);
    EXPECT_TRUE(surfaceShows(renderer));

    renderer.exposed();  // uncovered on screen: shown whole though nothing changed
    frame();
    EXPECT_EQ(renderer.presentedPixels(), 256 * 192);
}

TEST_F(SdlSurfaceRendererTest, FollowsTheWindowsSizeAndDrawsANewSurfaceWhole) {
    SdlSurfaceRenderer renderer(window_);
    ASSERT_TRUE(renderer.ok());
    const DrawList list{solid(Rect(0, 0, 1024, 768), {30, 90, 200, 255}),
                        solid(Rect(512, 384, 512, 384), {250, 200, 0, 255})};
    renderer.drawFrame(list);
    renderer.present();
    SDL_SetWindowSize(window_, 400, 150);
    renderer.drawFrame(list);
    renderer.present();
    EXPECT_EQ(renderer.viewport().width, 400);
    EXPECT_EQ(renderer.viewport().height, 150);
    EXPECT_EQ(renderer.presentedPixels(), 400 * 150);
    EXPECT_TRUE(surfaceShows(renderer));
    // The design is stretched over the new size: the top-right quarter is the yellow one.
    const Image shown = renderer.readImage();
    EXPECT_EQ(shown.pixel(300, 30), Color4B(250, 200, 0, 255));
    EXPECT_EQ(shown.pixel(100, 30), Color4B(30, 90, 200, 255));
    renderer.drawFrame(list);
    renderer.present();
    EXPECT_TRUE(renderer.presented().empty());
}

}  // namespace
