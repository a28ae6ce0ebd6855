/*
 * Guards a software renderer with a drawing flag: lists reach it only while the flag is set,
 * whereas reading back works at any time. Ending a pass just drops the flag, so the pixels stay
 * for the next begin().
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
int clampSide(int v) {
    return std::clamp(v, 1, Image::kMaxSide);
}
}  // namespace

// The view uses the same clamped sides as the pixel buffer, keeping one point to one pixel; a
// width of 0 gives 1 for both.
RenderTarget::RenderTarget(int width, int height)
    : renderer_(clampSide(width), clampSide(height),
                Rect(0, 0, float(clampSide(width)), float(clampSide(height)))) {}

void RenderTarget::begin() {
    drawing_ = true;
}

void RenderTarget::beginWithClear(Color4B color) {
    renderer_.clear(color);
    drawing_ = true;
}

void RenderTarget::draw(const DrawList& list) {
    if (!drawing_) {
        // Never reset, so a target logs this once in its lifetime.
        if (!warned_) {
            Log::write("RenderTarget: draw outside begin()/end() ignored");
            warned_ = true;
        }
        return;
    }
    renderer_.draw(list);
}

void RenderTarget::end() {
    drawing_ = false;
}

Image RenderTarget::toImage(bool flipUpright) const {
    Image image = renderer_.readImage();
    if (!flipUpright) image.flipVertically();
    return image;
}

TexturePtr RenderTarget::toTexture(std::string name) const {
    return renderer_.toTexture(std::move(name));
}

bool RenderTarget::saveToFile(const std::string& folder, const std::string& fileName,
                              bool withAlpha) const {
    return toImage(true).savePngInFolder(folder, fileName, withAlpha);
}

}  // namespace engine
