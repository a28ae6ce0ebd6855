// Delivers touches and keys to listeners in scene-graph order: the listener
// whose node is drawn last (topmost) is asked first. Order is computed from
// the running scene at each dispatch, so z-order changes apply at once.
// Listeners of nodes outside the running scene's tree, of nodes that are not
// running, of paused nodes (unless the listener is active while paused) and
// disabled listeners are skipped. During a scene
// transition the incoming and outgoing scenes are not part of the running
// tree, so input waits until the transition is over. Engine thread only.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher : public Ref {
  public:
    static EventDispatcher* create();
    ~EventDispatcher() override;

    // Retains `listener` and ties it to `node` (not retained; the node removes its listeners
    // when it is cleaned up or destroyed). A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(const Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    // Fingers down now (between their began and their end), whoever follows them.
    std::size_t touchesDown() const { return touches_.size(); }

    // Switches all dispatching off and on (on by default).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Delivers one touch phase at once. `location` in design points, `locationInView` in window
    // pixels. `root` is the tree that decides the order (the running scene). One-touch
    // listeners hear it first; then multi-touch listeners hear it unless a swallowing one-touch
    // listener claimed the touch when it began.
    void dispatchTouch(Node* root, TouchPhase phase, int touchId, Vec2 location,
                       Vec2 locationInView);
    // Mouse events beyond the left button (MouseListener): a wheel turn of `clicks` notches, or
    // a phase of the right or middle button. `location` in design points.
    enum class MousePhase { Scroll, Down, Moved, Up };
    void dispatchMouse(Node* root, MousePhase phase, MouseButton button, Vec2 location,
                       float clicks);
    // Delivers one key event at once; every eligible key listener hears it, topmost first.
    void dispatchKey(Node* root, KeyCode code, bool pressed);

    // Eligible listeners of `type` in delivery order, for tests and dumps.
    std::vector<EventListener*> listenersInOrder(Node* root, EventListener::Type type) const;

  private:
    EventDispatcher() = default;
    std::vector<RefPtr<EventListener>> ordered(Node* root, EventListener::Type type) const;
    bool eligible(const EventListener* l) const;
    void deliverToMultiTouch(Node* root, TouchPhase phase, const Touch& touch);

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, Touch> touches_;  // touches between began and ended/cancelled
    std::vector<int> downOrder_;    // their ids in the order they began
    std::set<int> swallowed_;       // those a swallowing one-touch listener took for itself
    bool enabled_ = true;
};

}  // namespace engine
