// An off-screen picture that nodes can be drawn into (screenshots, sharing).
// Draw with begin(), visit(node)..., end(); then read or save the result. It
// draws with the host's renderer (Director::getRenderer: a GL host captures on
// the GPU), in software when there is none.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTexture : public Node {
  public:
    // A transparent target of w x h pixels, one per design point from the design's
    // origin (1024 x 768 captures the whole screen); autoreleased.
    static RenderTexture* create(int width, int height);

    void begin() { target_->begin(); }
    void beginWithClear(Color4B color) { target_->beginWithClear(color); }
    // Draws `node` and its children as they would appear on screen with `node`
    // directly under the scene (its own transform applies, its parents' do not).
    void visitNode(Node* node);
    void end();

    // The picture, with the design's top row first when `flipUpright`.
    Image newImage(bool flipUpright = true) const { return target_->toImage(flipUpright); }
    // Saves as PNG into the writable folder; false (and a log line) on failure.
    [[nodiscard]] bool saveToFile(const std::string& fileName, bool withAlpha) const;

    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "RenderTexture"; }

    RenderTexture() = default;

  private:
    std::unique_ptr<Renderer::Target> target_;
    TexturePtr texture_;  // what draw() shows, refreshed at end()
};

}  // namespace engine
