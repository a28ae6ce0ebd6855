// Base of touch and key listeners. A listener is registered for one node and
// is asked only while that node is running and not paused; it goes away when
// the node is cleaned up or destroyed.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { Touch, Key, MultiTouch, Mouse };

    Type getType() const { return type_; }
    // The node it was registered for; null when not registered.
    Node* getNode() const { return node_; }
    bool isRegistered() const { return registered_; }
    // A disabled listener is skipped, like one of a paused node.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Keeps hearing events while its node is paused (still not while the node is off-stage):
    // e.g. a paused play layer whose back key must still resume it.
    void setActiveWhilePaused(bool active) { activeWhilePaused_ = active; }
    bool isActiveWhilePaused() const { return activeWhilePaused_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    Node* node_ = nullptr;
    bool registered_ = false;
    bool enabled_ = true;
    bool activeWhilePaused_ = false;
};

}  // namespace engine
