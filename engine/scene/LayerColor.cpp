/*
 * Paints a node's content rectangle as one untextured quad. The colour is split between the node's
 * own colour and opacity, and draw() reads their displayed values.
 */
#include "engine/scene/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        // Not yet autoreleased, so a failed layer must be deleted here.
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Layer::init() has just set the window's size, so the requested size must come after it.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawList& out, const AffineTransform& world) {
    DrawQuad quad;
    quad.size = getContentSize();
    quad.transform = world;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    out.push_back(std::move(quad));
}

void LayerColor::describeState(DumpFields& out) const {
    Layer::describeState(out);
    Color3B c = getColor();
    out.emplace_back("color", ValueVector{int(c.r), int(c.g), int(c.b)});
}

}  // namespace engine
