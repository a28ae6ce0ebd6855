// Our software frames on a window's own surface, no GL: each frame is drawn by
// SoftwareRenderer::drawFrame (which paints only what changed since the last
// one), the changed parts are copied into the window's surface and only those
// rectangles are presented (SDL_UpdateWindowSurfaceRects). An unchanged frame
// copies and presents nothing. The target is the surface's size in pixels, so a
// resized or high-DPI window gets the design scaled to its own pixels; a surface
// SDL made anew (a resize) is drawn and presented whole.
#pragma once

#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlSurfaceRenderer : public Renderer {
  public:
    // The window must outlive this object and must not have an SDL_Renderer or GL context.
    explicit SdlSurfaceRenderer(SDL_Window* window);

    const char* name() const override { return "surface"; }
    void setOutputSize(int, int) override {}  // the window's surface decides
    const Viewport& viewport() const override { return frame_.viewport(); }
    void clear(Color4B color) override;
    void draw(const DrawList& list) override;
    void drawFrame(const DrawList& list, Color4B background = {0, 0, 0, 255}) override;
    void present() override;
    Image readImage() const override { return frame_.readImage(); }
    // The window's pixels were lost on screen (uncovered): the next present shows it whole.
    void exposed() override { whole_ = true; }

    // Rectangles the last present() showed (all of the window after a resize), and how many
    // pixels they held: for tests and benchmarks.
    const std::vector<PixelRect>& presented() const { return presented_; }
    long long presentedPixels() const;
    // False (one line on standard error) when SDL gives the window no surface.
    bool ok();

  private:
    SDL_Surface* surface();  // the window's, after following a resize
    void copyOut(const PixelRect& rect);
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    SoftwareRenderer frame_;
    std::vector<PixelRect> pending_;    // copied, not yet presented
    std::vector<PixelRect> presented_;  // by the last present()
    std::vector<SDL_Rect> rects_;       // the same for SDL, kept for its capacity
    bool whole_ = true;                 // the next present shows the whole surface
};

}  // namespace engine
