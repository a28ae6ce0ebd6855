// Draws a DrawList into a pixel buffer in software: pixman for copies, fills and
// unscaled blending, our own bilinear loop for scaled and turned quads (see
// docs/rendering.md). Exact and deterministic: the same list on the same size gives
// the same bytes on every run. Used by the headless runner, for screenshots and for
// render-to-texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"

namespace engine {

class SoftwareRenderer : public Renderer {
  public:
    // Counts from the last draw(), for benchmarks and tests.
    struct Stats {
        int drawn = 0;    // quads that touched pixels
        int skipped = 0;  // quads off target, empty or fully transparent
        int exact = 0;    // drawn by the untransformed (integer translation) path
        // drawFrame(): pixels painted again (the whole target, the damaged part, or 0 for
        // a frame whose list did not change). draw() leaves it 0.
        int64_t repainted = 0;
    };

    // A width x height target onto which `view` (design points) is stretched.
    // The target starts transparent black.
    SoftwareRenderer(int width, int height, Rect view = Viewport::kDesign);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int width() const { return viewport_.width; }
    int height() const { return viewport_.height; }
    const Viewport& viewport() const override { return viewport_; }
    const char* name() const override { return "software"; }
    // A new target of this size, transparent black; what was learnt about pictures goes.
    void setOutputSize(int width, int height) override;

    // Fills the whole target; colour is straight alpha.
    void clear(Color4B color = {0, 0, 0, 0}) override;
    // Paints the quads in order over what is there.
    void draw(const DrawList& list) override;
    void draw(const DrawQuad& quad);
    // One whole frame: the target filled with `background` (straight alpha), then the list.
    // The bytes are those of clear(background) and draw(list), but only the pixels that can
    // differ from the last frame drawn this way are painted: boxes of quads that appeared,
    // went or changed (texture, source, size, transform, colour, blend, flip). An unchanged
    // list paints nothing. clear() and draw() in between make the next frame whole again.
    void drawFrame(const DrawList& list, Color4B background = {0, 0, 0, 255}) override;
    // The parts of the target the last drawFrame() painted, disjoint (empty when nothing
    // changed).
    const std::vector<PixelRect>& damaged() const { return damaged_; }
    const Stats& stats() const { return stats_; }

    // Premultiplied a8r8g8b8 pixels, rows top-down, stride = width; valid while the
    // renderer lives and until the next draw.
    const uint32_t* pixels() const;
    // The target as a straight-alpha picture, rows top-down as on screen.
    Image readImage() const override;
    // A copy of the target as a texture (rows top-down, so it shows upright without flipY).
    TexturePtr toTexture(std::string name = {}) const;

  private:
    struct Backend;
    void start(int width, int height);
    Viewport viewport_;
    std::vector<uint32_t> pixels_;
    std::unique_ptr<Backend> backend_;
    Stats stats_;
    std::vector<PixelRect> damaged_;
};

}  // namespace engine
