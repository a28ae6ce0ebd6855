// The root of a screen. Covers the window from the origin (content size = the
// design size), anchored at its centre, so scaling happens about the middle of
// the window unless the anchor is moved (e.g. to (0.5, 1) for the top edge).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();  // autoreleased
    bool init() override;
    const char* typeName() const override { return "Scene"; }

    Scene() = default;  // prefer create()
};

}  // namespace engine
