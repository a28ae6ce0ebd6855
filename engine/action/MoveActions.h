// Moving the target: by an offset, to a point, or in hops.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float seconds, Vec2 delta);  // autoreleased
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveBy* clone() const override;
    const char* typeName() const override { return "MoveBy"; }

  protected:
    Vec2 delta_;
    Vec2 start_;
};

// Ends exactly at `position`, wherever the target was when it started.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float seconds, Vec2 position);  // autoreleased
    void startWithTarget(Node* target) override;
    void update(double t) override;
    MoveTo* clone() const override;
    const char* typeName() const override { return "MoveTo"; }

  private:
    Vec2 end_;
};

// `jumps` parabolic hops of `height` (negative dips down) while moving by `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float seconds, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    JumpBy* clone() const override;
    const char* typeName() const override { return "JumpBy"; }

  private:
    Vec2 delta_, start_;
    float height_ = 0.0f;
    int jumps_ = 1;
};

}  // namespace engine
