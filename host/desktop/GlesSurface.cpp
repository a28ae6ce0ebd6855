/*
 * Lets the engine draw with GL ES 2 into an SDL window. prepareGlesWindow() sets what SDL should
 * ask for, the caller makes the window, and openGlesWindow() then creates the context and wraps it
 * with a renderer. The wrapper passes drawing on to that renderer, and itself handles the output
 * size, the buffer swap and the context's lifetime.
 */
#include "host/desktop/GlesSurface.h"

#include <SDL.h>  // GL contexts, drawable size, swap

#include <cstdio>

#include "engine/render/gles/GlesRenderer.h"

namespace spotdiff {

namespace {

// The context and the renderer drawing in it; the renderer goes first, while its context
// is current.
class GlesSurface : public engine::Renderer {
  public:
    GlesSurface(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context), renderer_(std::make_unique<engine::GlesRenderer>()) {}
    ~GlesSurface() override {
        // Members are destroyed only after this body, so without the reset the renderer would
        // outlive the context deleted on the next line.
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    GlesSurface(const GlesSurface&) = delete;
    GlesSurface& operator=(const GlesSurface&) = delete;

    bool ready() const { return renderer_->ready(); }

    const char* name() const override { return renderer_->name(); }
    void setOutputSize(int, int) override {}  // the window's drawable decides
    const engine::Viewport& viewport() const override { return renderer_->viewport(); }
    void clear(engine::Color4B color) override {
        // The size is read again at each clear, so a resized window gets its new viewport from the
        // next clear on.
        followDrawable();
        renderer_->clear(color);
    }
    void draw(const engine::DrawList& list) override { renderer_->draw(list); }
    void present() override { SDL_GL_SwapWindow(window_); }
    engine::Image readImage() const override { return renderer_->readImage(); }
    std::unique_ptr<Target> newTarget(int width, int height) override {
        return renderer_->newTarget(width, height);
    }

  private:
    void followDrawable() {
        int w = 0, h = 0;
        // The drawable is measured in pixels and can be larger than the window: on a high-density
        // screen a 1024x768 window may have a 2048x1536 drawable.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        renderer_->setOutputSize(w, h);
    }
    // Borrowed: the window must outlive this object, which never destroys it.
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
};

}  // namespace

void prepareGlesWindow() {
    // These attributes are global SDL state, read when a window or context is created; setting
    // them later does not change an existing one.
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

std::unique_ptr<engine::Renderer> openGlesWindow(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "spotdiff: no GL ES 2 context: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL_GL_CreateContext leaves the new context current, so this interval applies to it and the
    // renderer below is built with it current. An interval of 1 makes swaps wait for the screen's
    // refresh.
    SDL_GL_SetSwapInterval(1);
    auto surface = std::make_unique<GlesSurface>(window, context);
    if (!surface->ready()) {
        std::fprintf(stderr, "spotdiff: the GL ES 2 renderer cannot start (see the log)\n");
        // Returning drops surface, whose destructor also deletes the context.
        return nullptr;
    }
    return surface;
}

}  // namespace spotdiff
