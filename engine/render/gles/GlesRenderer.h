// Draws a DrawList into whatever GL ES 2 context is current: a phone's GL view
// owns that context, and this backend never creates one. The design rectangle
// is stretched over the bound framebuffer (exact fit), whose size the host
// gives with setOutputSize. Consecutive quads with one texture and one blend
// mode go in one draw call; textures are uploaded once per Texture::id
// (GlesTextureCache). Texels are premultiplied: Normal is (ONE,
// ONE_MINUS_SRC_ALPHA), Additive (ONE, ONE), the tint a premultiplied vertex
// colour. Every call needs the context of construction current, on its thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/render/gles/GlesProgram.h"
#include "engine/render/gles/GlesTextureCache.h"

namespace engine {

class GlesRenderer : public Renderer {
  public:
    // Builds its shader and buffers in the current context (ready() says whether that
    // worked; if not, one log line said why and drawing does nothing). `view` is the design
    // rectangle shown on the whole output.
    explicit GlesRenderer(Rect view = Viewport::kDesign);
    ~GlesRenderer() override;  // deletes its GL objects: the context must still be current
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    bool ready() const { return program_.ready(); }
    // Pixels of the framebuffer drawn into (the GL view's surface; 1024 x 768 at first).
    void setOutputSize(int width, int height) override;
    void setView(Rect view) { viewport_.view = view; }
    const Viewport& viewport() const override { return viewport_; }
    const char* name() const override { return "gles"; }

    // Fills the output (straight-alpha colour).
    void clear(Color4B color = {0, 0, 0, 255}) override;
    // Paints the list in order over the bound framebuffer, then frees the uploads of
    // textures the engine no longer holds.
    void draw(const DrawList& list) override;
    // The bound framebuffer's output-sized contents, upright, straight alpha (glReadPixels).
    Image readImage() const override;
    // A framebuffer object of its own (GlesRenderTarget); the software target if GL cannot
    // make one.
    std::unique_ptr<Target> newTarget(int width, int height) override;

    struct Stats {
        std::size_t quads = 0;    // drawn by the last draw()
        std::size_t skipped = 0;  // nothing to show (see draw)
        std::size_t batches = 0;  // draw calls it took
    };
    const Stats& stats() const { return stats_; }
    std::size_t cachedTextureCount() const { return textures_.size(); }

    // The host's context was lost and made again (a phone's GL view does this when the app
    // comes back): forget every GL name of the old one and build anew in the current one.
    void contextLost();

  private:
    struct Vertex {
        float x, y;            // target pixels
        float u, v;            // texture coordinates
        float u0, v0, u1, v1;  // the source rectangle's texel centres
        uint8_t r, g, b, a;    // premultiplied tint
    };
    struct Batch {
        unsigned int texture;
        BlendMode blend;
        std::size_t firstQuad;
        std::size_t quads;
    };
    bool build();
    void addQuad(const DrawQuad& q, const AffineTransform& toPixel);
    void submit();

    Viewport viewport_;
    GlesProgram program_;
    GlesTextureCache textures_;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int white_ = 0;  // 1 x 1 texel for solid quads
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Stats stats_;
};

}  // namespace engine
