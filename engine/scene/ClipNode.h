// A node whose subtree is drawn only inside a rectangle of the world (design points): what a
// zoomed view needs so that its picture and objects never spill over the frame around it.
// The renderers know no clipping; instead the quads the subtree produces are cut to the
// rectangle as the draw list is built. A quad that is not turned (its transform only scales
// and moves it, the case of every sprite and label of a view) is cut exactly, its texels with
// it; a turned one (a spinning particle) is kept whole while it touches the rectangle and left
// out once it lies outside. Everything else is a plain Node.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClipNode : public Node {
  public:
    static ClipNode* create();  // autoreleased; clips to nothing until setClipRect

    // The world rectangle the subtree may paint, in design points; a rectangle with no area
    // means no clipping at all.
    void setClipRect(const Rect& world) { clip_ = world; }
    const Rect& getClipRect() const { return clip_; }

    void visit(DrawList& out, const AffineTransform& parentToWorld) override;
    const char* typeName() const override { return "ClipNode"; }

    // The part of `quad` inside `clip`, cut as visit() does: false when nothing of it is left.
    static bool clipQuad(DrawQuad& quad, const Rect& clip);

    ClipNode() = default;  // prefer create()

  private:
    Rect clip_;
};

}  // namespace engine
