// Render-to-texture for the GL ES 2 renderer: a framebuffer object with a
// texture of width x height pixels where one design point is one pixel (origin
// bottom-left), as RenderTarget is for the software renderer. What the share
// capture draws goes in between begin() and end(), and is read back with
// glReadPixels. Needs the renderer's context current, and must not outlive it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

namespace engine {

class GlesRenderer;

class GlesRenderTarget : public Renderer::Target {
  public:
    // Sizes are clamped to 1..Image::kMaxSide; ok() is false (one log line) when GL cannot
    // make the target. Starts transparent black.
    GlesRenderTarget(GlesRenderer& renderer, int width, int height);
    ~GlesRenderTarget() override;
    GlesRenderTarget(const GlesRenderTarget&) = delete;
    GlesRenderTarget& operator=(const GlesRenderTarget&) = delete;

    bool ok() const { return framebuffer_ != 0; }
    int width() const override { return width_; }
    int height() const override { return height_; }

    // Binds the target (the framebuffer bound before is kept to go back to) and keeps its
    // contents / fills it with a straight-alpha colour first.
    void begin() override;
    void beginWithClear(Color4B color) override;
    // Paints the list with the renderer; between begin() and end() only, otherwise ignored.
    void draw(const DrawList& list) override;
    // Binds the framebuffer of before begin() again and gives the renderer back its output.
    void end() override;
    bool isDrawing() const override { return drawing_; }

    // The contents, straight alpha, upright (top row first) unless told otherwise.
    Image toImage(bool flipUpright = true) const override;

  private:
    GlesRenderer& renderer_;
    int width_;
    int height_;
    unsigned int texture_ = 0;
    unsigned int framebuffer_ = 0;
    int previousFramebuffer_ = 0;
    Viewport previousViewport_;
    bool drawing_ = false;
};

}  // namespace engine
