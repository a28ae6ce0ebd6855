// Render-to-texture in software: an off-screen target of width x height pixels
// where one design point is one pixel, origin bottom-left. Draw lists go in
// between begin() and end(); the result is read as an image, a texture or a PNG
// file. The target of every backend that has none of its own.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

class RenderTarget : public Renderer::Target {
  public:
    // Sizes are clamped to 1..Image::kMaxSide. Starts transparent black.
    RenderTarget(int width, int height);

    int width() const override { return renderer_.width(); }
    int height() const override { return renderer_.height(); }

    // Starts drawing and keeps what the target holds.
    void begin() override;
    // Starts drawing on a target filled with colour (straight alpha).
    void beginWithClear(Color4B color) override;
    // Paints the list; between begin() and end() only, otherwise ignored with a log line.
    void draw(const DrawList& list) override;
    void end() override;
    bool isDrawing() const override { return drawing_; }

    // The contents as a straight-alpha picture. flipUpright true (the usual) gives the
    // top row first, as the target is seen; false gives the bottom row first, the order
    // a GPU read-back would have.
    Image toImage(bool flipUpright = true) const override;
    // A new texture of the contents, upright (a quad shows it without flipY).
    TexturePtr toTexture(std::string name = {}) const override;
    // Saves the upright contents as folder/fileName (a plain PNG file name), with or
    // without the alpha channel. Logs one line naming the file on failure.
    [[nodiscard]] bool saveToFile(const std::string& folder, const std::string& fileName,
                                  bool withAlpha) const;

  private:
    SoftwareRenderer renderer_;
    bool drawing_ = false;
    bool warned_ = false;
};

}  // namespace engine
