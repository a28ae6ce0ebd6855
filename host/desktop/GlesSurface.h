// Window mode's GL ES road: an SDL GL ES 2 context on the window, and the
// engine's GL ES 2 renderer (engine/render/gles) drawing into it, as a phone's
// GL view would. Chosen with --renderer gles. A build without GL ES has a
// stand-in that says so (GlesSurfaceMissing.cpp).
#pragma once

#include <memory>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace spotdiff {

// Asks SDL for GL ES 2 contexts; call before the window is made with SDL_WINDOW_OPENGL.
void prepareGlesWindow();
// The renderer in a new GL ES 2 context on the window, drawing over the whole drawable and
// swapping at present(); the context goes with it. Null, with the reason on standard error,
// when no GL ES 2 context can be had.
std::unique_ptr<engine::Renderer> openGlesWindow(SDL_Window* window);

}  // namespace spotdiff
