#include "engine/render/sdl/SdlSurfaceRenderer.h"

#include <SDL.h>  // window surfaces, pixel conversion

#include <cstdint>
#include <cstdio>

namespace engine {

SdlSurfaceRenderer::SdlSurfaceRenderer(SDL_Window* window) : window_(window), frame_(1, 1) {
    // Left to itself, SDL on X11 shows a window's surface through a renderer of its own, which
    // is GL: on a machine without a GPU that loads llvmpipe (about 60 MB) and copies the whole
    // surface into a texture at every update. X11's own framebuffer (shared memory) copies
    // only the rectangles presented. Must be set before the surface is first asked for.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

bool SdlSurfaceRenderer::ok() {
    if (surface()) return true;
    std::fprintf(stderr, "spotdiff: the window has no surface: %s\n", SDL_GetError());
    return false;
}

SDL_Surface* SdlSurfaceRenderer::surface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return nullptr;
    if (s != surface_ || s->w != frame_.width() || s->h != frame_.height()) {
        // A new surface (the window was resized) holds nothing of ours: the next frame is
        // drawn at its size and presented whole.
        surface_ = s;
        frame_.setOutputSize(s->w, s->h);
        pending_.clear();
        whole_ = true;
    }
    return s;
}

void SdlSurfaceRenderer::copyOut(const PixelRect& r) {
    SDL_Surface* s = surface_;
    const PixelRect rect = r.clipped({0, 0, s->w, s->h});
    if (rect.empty() || s->w != frame_.width() || s->h != frame_.height()) return;
    const bool lock = SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return;
    const uint32_t* from = frame_.pixels() + std::size_t(rect.y0) * frame_.width() + rect.x0;
    auto* to = static_cast<uint8_t*>(s->pixels) + std::size_t(rect.y0) * s->pitch +
               std::size_t(rect.x0) * s->format->BytesPerPixel;
    // The frame is opaque (drawn on an opaque background), so premultiplied or not, its bytes
    // are the colour; the same format is a plain copy of rows.
    SDL_ConvertPixels(rect.x1 - rect.x0, rect.y1 - rect.y0, SDL_PIXELFORMAT_ARGB8888, from,
                      frame_.width() * 4, s->format->format, to, s->pitch);
    if (lock) SDL_UnlockSurface(s);
}

void SdlSurfaceRenderer::clear(Color4B color) {
    surface();
    frame_.clear(color);
    whole_ = true;
}

void SdlSurfaceRenderer::draw(const DrawList& list) {
    surface();
    frame_.draw(list);
    whole_ = true;
}

void SdlSurfaceRenderer::drawFrame(const DrawList& list, Color4B background) {
    const bool there = surface() != nullptr;
    frame_.drawFrame(list, background);
    if (!there || whole_) return;  // present copies it all
    for (const PixelRect& r : frame_.damaged()) {
        copyOut(r);
        pending_.push_back(r);
    }
}

void SdlSurfaceRenderer::present() {
    presented_.clear();
    if (!surface()) return;
    if (whole_) {
        const PixelRect all{0, 0, surface_->w, surface_->h};
        copyOut(all);
        SDL_UpdateWindowSurface(window_);
        presented_.push_back(all);
        pending_.clear();
        whole_ = false;
        return;
    }
    if (pending_.empty()) return;
    rects_.clear();
    for (const PixelRect& r : pending_) rects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(rects_.size()));
    presented_.swap(pending_);
    pending_.clear();
}

long long SdlSurfaceRenderer::presentedPixels() const {
    long long n = 0;
    for (const PixelRect& r : presented_) n += r.area();
    return n;
}

}  // namespace engine
