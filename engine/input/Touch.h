// One finger on the screen. Locations are design points in world space
// (origin bottom-left, y up); "InView" locations are window pixels (origin
// top-left, y down) as the host reported them.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Touch {
  public:
    Touch() = default;
    Touch(int id, Vec2 location, Vec2 locationInView)
        : id_(id),
          start_(location),
          prev_(location),
          cur_(location),
          startView_(locationInView),
          prevView_(locationInView),
          curView_(locationInView) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return cur_; }
    Vec2 getPreviousLocation() const { return prev_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return cur_ - prev_; }
    Vec2 getLocationInView() const { return curView_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // The dispatcher moves the finger; the previous location becomes the old current one.
    void moveTo(Vec2 location, Vec2 locationInView) {
        prev_ = cur_;
        cur_ = location;
        prevView_ = curView_;
        curView_ = locationInView;
    }

  private:
    int id_ = 0;
    Vec2 start_, prev_, cur_;
    Vec2 startView_, prevView_, curView_;
};

}  // namespace engine
