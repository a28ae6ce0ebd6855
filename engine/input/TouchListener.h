// One-touch-at-a-time listener: onTouchBegan decides whether this listener
// claims the touch; the claimed touch's moved, ended and cancelled phases then
// go to this listener only. With swallowing on, a claimed touch is not offered
// to the listeners below this one.
#pragma once

#include <functional>
#include <set>

#include "engine/input/EventListener.h"

namespace engine {

class Touch;
class Event;

class TouchListener : public EventListener {
  public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using Callback = std::function<void(Touch*, Event*)>;

    // Autoreleased; register it with EventDispatcher::addEventListenerWithSceneGraphPriority.
    static TouchListener* create();

    BeganCallback onTouchBegan;  // no callback = never claims
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(int touchId) const { return claimed_.count(touchId) != 0; }
    bool hasClaimedAny() const { return !claimed_.empty(); }

  private:
    friend class EventDispatcher;
    TouchListener() : EventListener(Type::Touch) {}
    bool swallow_ = false;
    std::set<int> claimed_;  // touch ids this listener claimed and still follows
};

}  // namespace engine
