/*
 * Shows one texture as a single quad. The factories record a file name and pass their texture to
 * setTexture(), which also sets the content size that draw() gives to the quad.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->file_ = file;
    sprite->setTexture(TextureCache::shared().addImage(file));
    return sprite;
}

Sprite* Sprite::createWithTexture(TexturePtr texture, const std::string& name) {
    Sprite* sprite = create();
    sprite->file_ = name;
    sprite->setTexture(std::move(texture));
    return sprite;
}

// A 64 x 32 texture gives a 64 x 32 content size, and null gives zero. The recorded file name
// stays as it was, so a caller swapping pictures updates it through setFileName().
void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size());
}

void Sprite::draw(DrawList& out, const AffineTransform& world) {
    if (!texture_ || getDisplayedOpacity() == 0) return;
    DrawQuad q = wholeTextureQuad(texture_, getContentSize(), world,
                                  Color4B(getDisplayedColor(), getDisplayedOpacity()), blend_);
    q.flipY = flippedY_;
    out.push_back(std::move(q));
}

void Sprite::describeFields(DumpFields& out) const {
    Node::describeFields(out);
    out.emplace_back("file", file_);
}

}  // namespace engine
