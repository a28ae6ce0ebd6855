/*
 * Draws nodes into an off-screen target and shows the result as a textured quad. Drawing goes to
 * target_; end() turns it into texture_, which draw() uses, while saveToFile() reads target_
 * directly.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTarget.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* rt = createNode<RenderTexture>();
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer) rt->target_ = renderer->newTarget(width, height);
    // Covers both a missing renderer and a newTarget() that returned null, so the other methods
    // can use target_ unchecked.
    if (!rt->target_) rt->target_ = std::make_unique<RenderTarget>(width, height);
    rt->setContentSize(Size(float(width), float(height)));
    return rt;
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    DrawList list;
    node->visit(list, AffineTransform::identity());
    target_->draw(list);
}

void RenderTexture::end() {
    target_->end();
    texture_ = target_->toTexture("RenderTexture");
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha) const {
    return target_->toImage(true).savePngInFolder(FileUtils::getInstance().getWritablePath(),
                                                  fileName, withAlpha);
}

void RenderTexture::draw(DrawList& out, const AffineTransform& world) {
    // Until the first end() there is no texture, so nothing is shown.
    if (!texture_ || getDisplayedOpacity() == 0) return;
    out.push_back(wholeTextureQuad(texture_, getContentSize(), world,
                                   Color4B(getDisplayedColor(), getDisplayedOpacity())));
}

}  // namespace engine
