// Window mode's GL ES road: an SDL GL ES 2 context on the window, and the
// engine's GL ES 2 renderer (engine/render/gles) drawing into it, as a phone's
// GL view would. Chosen with --renderer gles.
#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {
class GlesRenderer;
}

namespace spotdiff {

class GlesSurface {
  public:
    // The window must have been made with SDL_WINDOW_OPENGL after prepareWindow(). Null, with
    // the reason on standard error, when no GL ES 2 context can be had.
    static std::unique_ptr<GlesSurface> create(SDL_Window* window);
    // Asks SDL for GL ES 2 contexts; call before the window is made.
    static void prepareWindow();
    ~GlesSurface();
    GlesSurface(const GlesSurface&) = delete;
    GlesSurface& operator=(const GlesSurface&) = delete;

    // The list over the whole drawable, on black.
    void draw(const engine::DrawList& list);
    // The back buffer as drawn (before present), upright.
    engine::Image read() const;
    void present();

  private:
    GlesSurface(SDL_Window* window, void* context);
    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    std::unique_ptr<engine::GlesRenderer> renderer_;
};

}  // namespace spotdiff
