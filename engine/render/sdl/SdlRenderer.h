// Draws a DrawList into an SDL_Renderer owned by the host, with
// SDL_RenderGeometry. The design rectangle is stretched onto the renderer's
// whole output (exact fit). Textures are uploaded once per Texture::id and
// freed once the engine no longer holds the texture; once uploaded, a texture
// made from a picture file lets its own pixels go (Texture::releasePixels), so a
// picture is not held twice. SDL's own software renderer samples textured
// geometry outside the texture in this SDL (wrong texels, and a crash when a
// picture's pixels sit in a mapping of their own), so there every textured quad
// is a scaled, turned copy (SDL_RenderCopyExF) instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
  public:
    // renderer must outlive this object; it is not owned. `view` is the design
    // rectangle shown on the whole output.
    explicit SdlRenderer(SDL_Renderer* renderer, Rect view = Viewport::kDesign);
    // A renderer of its own on the window, destroyed with this object: SDL's accelerated one
    // with vsync (its software one if there is none), or its software one when asked. Null,
    // with the reason on standard error, when SDL has none.
    static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool software);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    const char* name() const override { return "sdl"; }
    // The output is the renderer's: its window or its render target.
    void setOutputSize(int, int) override {}
    // Clears the output (straight-alpha colour).
    void clear(Color4B color = {0, 0, 0, 255}) override;
    // Paints the list in order onto the current output; present() shows it.
    void draw(const DrawList& list) override;
    void present() override;
    // The output (SDL_RenderReadPixels), upright.
    Image readImage() const override;

    // The mapping used by the last draw (output pixel size at that time).
    const Viewport& viewport() const override { return viewport_; }
    // True when textured quads go as copies, not geometry (SDL's software renderer).
    bool copiesQuads() const { return copies_; }
    // True when the renderer blends premultiplied pixels itself (custom blend modes);
    // false when it fell back to straight-alpha copies and SDL's stock blend modes.
    bool premultiplied() const { return premultiplied_; }
    // Uploaded textures currently held.
    std::size_t cachedTextureCount() const;
    // Frees uploads whose Texture is gone; draw() does this after every frame.
    void purge();

  private:
    struct State;                                    // SDL types stay in the .cpp
    SDL_Texture* upload(const TexturePtr& texture);  // cached per Texture::id; null on failure
    void flush();
    void copy(const DrawQuad& q, SDL_Texture* texture, const AffineTransform& toPixel);
    SDL_Renderer* renderer_;
    Viewport viewport_;
    bool premultiplied_ = false;
    bool copies_ = false;
    bool owned_ = false;  // renderer_ is destroyed with this object
    std::unique_ptr<State> state_;
};

}  // namespace engine
