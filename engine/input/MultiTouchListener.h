// Listener of every finger at once, for gestures (a pinch, a two-finger drag). Each pointer's
// began, moved, ended and cancelled phases arrive with its id, together with the fingers that
// are down once the phase has been applied (an ending finger is no longer among them). These
// listeners hear a touch after the one-touch-at-a-time listeners have had it, so those behave
// exactly as without them; a touch that a swallowing one-touch listener claimed is not
// delivered here. Register with EventDispatcher::addEventListenerWithSceneGraphPriority;
// topmost listeners first, as for every listener.
#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Touch;
class Event;

class MultiTouchListener : public EventListener {
  public:
    // `changed`: the pointer this phase is about (valid during the call). `down`: every finger
    // still down after this phase, in the order they began (swallowed ones left out).
    using Callback =
        std::function<void(const Touch& changed, const std::vector<Touch>& down, Event*)>;

    // Autoreleased.
    static MultiTouchListener* create();

    Callback onTouchBegan;
    Callback onTouchMoved;
    Callback onTouchEnded;
    Callback onTouchCancelled;

  private:
    friend class EventDispatcher;
    MultiTouchListener() : EventListener(Type::MultiTouch) {}
};

}  // namespace engine
