/*
 * Owns a GL ES 2 context on a window that belongs to the caller, and the renderer that draws
 * through it. The attributes are requested before the window exists, create() then makes the
 * context and the renderer, and each picture is drawn into the back buffer, read back if wanted,
 * and presented.
 */
#include "host/desktop/GlesSurface.h"

#include <SDL.h>  // GL contexts, drawable size, swap

#include <cstdio>

#include "engine/render/gles/GlesRenderer.h"

namespace spotdiff {

void GlesSurface::prepareWindow() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // What the game asks of a phone's surface (AppDelegate::kGLContextAttrs).
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlesSurface> GlesSurface::create(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "spotdiff: no GL ES 2 context: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // SDL has made the new context current, so the renderer is built with it in place. From here
    // the surface owns the context, and the early return below deletes both.
    std::unique_ptr<GlesSurface> surface(new GlesSurface(window, context));
    if (!surface->renderer_->ready()) {
        std::fprintf(stderr, "spotdiff: the GL ES 2 renderer cannot start (see the log)\n");
        return nullptr;
    }
    return surface;
}

GlesSurface::GlesSurface(SDL_Window* window, void* context)
    : window_(window), context_(context), renderer_(std::make_unique<engine::GlesRenderer>()) {}

GlesSurface::~GlesSurface() {
    renderer_.reset();  // while its context is current
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GlesSurface::draw(const engine::DrawList& list) {
    int w = 0, h = 0;
    // Asked on every draw, because the drawable can change size and, on high-density displays, has
    // more pixels than the window's nominal size.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->setOutputSize(w, h);
    renderer_->clear({0, 0, 0, 255});
    renderer_->draw(list);
}

engine::Image GlesSurface::read() const {
    return renderer_->readImage();
}

void GlesSurface::present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace spotdiff
