// A layer painted in one solid colour (its opacity is the colour's alpha).
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
  public:
    // Full-window by default; autoreleased.
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);

    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "LayerColor"; }
    void describeState(DumpFields& out) const override;

    LayerColor() = default;  // prefer create()
};

}  // namespace engine
