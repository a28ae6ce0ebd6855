// A desktop mouse beyond its left button (which hosts deliver as the single touch): the wheel,
// and the right and middle buttons with the moves while one is held. Locations are design
// points in world space, like touches. Every eligible mouse listener hears each event,
// topmost first, unless one stops propagation. Phones never send these.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"

namespace engine {

class Event;

enum class MouseButton { Right, Middle };

class MouseListener : public EventListener {
  public:
    // `clicks`: wheel notches, positive when the wheel turns away from the user.
    using ScrollCallback = std::function<void(Vec2 location, float clicks, Event*)>;
    using ButtonCallback = std::function<void(MouseButton, Vec2 location, Event*)>;

    // Autoreleased; register it with EventDispatcher::addEventListenerWithSceneGraphPriority.
    static MouseListener* create();

    ScrollCallback onScroll;
    ButtonCallback onButtonDown;
    ButtonCallback onButtonMoved;  // the pointer moved while the button is held
    ButtonCallback onButtonUp;

  private:
    MouseListener() : EventListener(Type::Mouse) {}
};

}  // namespace engine
