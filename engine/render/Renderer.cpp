/*
 * Backend defaults: textures come from the virtual toImage(), off-screen targets from the software
 * renderer.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderTarget.h"

namespace engine {

TexturePtr Renderer::Target::toTexture(std::string name) const {
    return toImage(true).toTexture(std::move(name));
}

std::unique_ptr<Renderer::Target> Renderer::newTarget(int width, int height) {
    // Sizes are clamped, so 0 x 0 gives one pixel.
    return std::make_unique<RenderTarget>(width, height);
}

}  // namespace engine
