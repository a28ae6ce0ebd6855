// A full-window container: content size = the design size, placed by its
// origin, anchored at its centre, so a layer at scaleX 0.8 is squeezed about
// the window's centre.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static Layer* create();  // autoreleased
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    Layer() = default;  // prefer create()
};

}  // namespace engine
