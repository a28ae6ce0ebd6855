// Key presses and releases (the phone's back key among them).
#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;

class KeyListener : public EventListener {
  public:
    using Callback = std::function<void(KeyCode, Event*)>;

    // Autoreleased; register it with EventDispatcher::addEventListenerWithSceneGraphPriority.
    static KeyListener* create();

    Callback onKeyPressed;
    Callback onKeyReleased;

  private:
    KeyListener() : EventListener(Type::Key) {}
};

}  // namespace engine
