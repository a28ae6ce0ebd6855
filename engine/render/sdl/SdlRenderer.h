// Draws a DrawList into an SDL_Renderer owned by the host, with
// SDL_RenderGeometry. The design rectangle is stretched onto the renderer's
// whole output (exact fit). Textures are uploaded once per Texture::id and
// freed once the engine no longer holds the texture; once uploaded, a texture
// made from a picture file lets its own pixels go (Texture::releasePixels), so a
// picture is not held twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer {
  public:
    // renderer must outlive this object; it is not owned. `view` is the design
    // rectangle shown on the whole output.
    explicit SdlRenderer(SDL_Renderer* renderer, Rect view = Viewport::kDesign);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (straight-alpha colour).
    void clear(Color4B color = {0, 0, 0, 255});
    // Paints the list in order onto the current output; call SDL_RenderPresent after.
    void draw(const DrawList& list);

    // The mapping used by the last draw (output pixel size at that time).
    const Viewport& viewport() const { return viewport_; }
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
    SDL_Renderer* renderer_;
    Viewport viewport_;
    bool premultiplied_ = false;
    std::unique_ptr<State> state_;
};

}  // namespace engine
