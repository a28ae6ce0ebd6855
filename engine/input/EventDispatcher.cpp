/*
 * Keeps input listeners tied to scene nodes and passes them touches, mouse events and keys,
 * starting with the node drawn last. Each dispatch numbers the tree below the given root in draw
 * order and takes a retained, sorted snapshot of the eligible listeners, so handlers may add or
 * remove listeners while it runs. Eligibility is tested again just before a listener is called,
 * because an earlier handler may have changed it. A touch is remembered from its begin to its end
 * or cancel: touch listeners that claimed it hear the rest, and multi-touch listeners hear it
 * unless it was swallowed at the start.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/input/Event.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Draw order of every node under `node`: children with z < 0, the node, then the others.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // The children must be sorted by z, since the first loop stops at the first one that is not
    // negative. Example: a leaf child at z -1 gets 0, the node itself 1, and leaf children at z 0
    // and 2 get 2 and 3.
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

}  // namespace

EventDispatcher* EventDispatcher::create() {
    return autoreleased(new EventDispatcher);
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::write("EventDispatcher: a listener needs a listener object and a node", "engine");
        return;
    }
    // The flag sits on the listener, so one listener serves one node at a time. Once removed it
    // can be added again, and then takes its place at the end of the list.
    if (listener->registered_) {
        Log::write("EventDispatcher: listener is registered already; not added again", "engine");
        return;
    }
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // The list may hold the last reference; this one keeps the listener alive through the erase
    // and also serves as the value to compare with.
    RefPtr<EventListener> keep(listener);
    listener->registered_ = false;
    listener->node_ = nullptr;
    std::erase(listeners_, keep);
}

void EventDispatcher::removeEventListenersForNode(const Node* node) {
    // Collected first, because each removal erases from listeners_ and would upset a loop over it.
    std::vector<RefPtr<EventListener>> gone;
    for (auto& l : listeners_) {
        if (l->node_ == node) gone.push_back(l);
    }
    for (auto& l : gone) removeEventListener(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (auto& l : all) removeEventListener(l.get());
    // Fingers still down are forgotten too: their later moves and ends find no record and are
    // dropped until they begin again.
    touches_.clear();
    downOrder_.clear();
    swallowed_.clear();
}

bool EventDispatcher::eligible(const EventListener* l) const {
    // A listener on a paused node is passed over unless it asked to stay active; one whose node is
    // not running is passed over in either case.
    return l->registered_ && l->enabled_ && l->node_ && l->node_->isRunning() &&
           (!l->node_->isPaused() || l->activeWhilePaused_);
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(Node* root,
                                                            EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> out;
    if (!root) return out;
    std::unordered_map<const Node*, int> order;
    int next = 0;
    numberInDrawOrder(root, order, next);
    std::vector<std::pair<int, RefPtr<EventListener>>> found;
    for (const auto& l : listeners_) {
        if (l->getType() != type || !eligible(l.get())) continue;
        // A node that is not under root has no number, so its listeners are left out.
        auto it = order.find(l->node_);
        if (it != order.end()) found.emplace_back(it->second, l);
    }
    // Topmost first; listeners of one node in the order they were added.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(Node* root,
                                                              EventListener::Type type) const {
    std::vector<EventListener*> out;
    // Plain pointers, not retained: they stay good only while something else, such as listeners_,
    // holds the listeners.
    for (auto& l : ordered(root, type)) out.push_back(l.get());
    return out;
}

void EventDispatcher::dispatchTouch(Node* root, TouchPhase phase, int touchId, Vec2 location,
                                    Vec2 locationInView) {
    // An end that arrives while dispatching is off leaves its touch on record; the next begin with
    // that id then goes through the cancel below.
    if (!enabled_) return;
    Event event(Event::Type::Touch);
    if (phase == TouchPhase::Began) {
        // A finger that begins again without having ended (a host lost the end): the old
        // touch is cancelled first, so its claimers let go.
        if (touches_.count(touchId)) {
            dispatchTouch(root, TouchPhase::Cancelled, touchId, location, locationInView);
        }
        // Recorded before any handler runs, so that a reset made by a handler can be noticed after
        // the loop, and so that multi-touch listeners find the new finger among those down.
        touches_[touchId] = Touch(touchId, location, locationInView);
        downOrder_.push_back(touchId);
        // A copy, since a handler may change touches_ while the touch is being passed around.
        Touch touch = touches_[touchId];
        bool swallowed = false;
        for (auto& l : ordered(root, EventListener::Type::Touch)) {
            auto* tl = static_cast<TouchListener*>(l.get());
            if (!eligible(tl) || !tl->onTouchBegan) continue;  // an earlier handler changed things
            RefPtr<Node> keep(tl->node_);
            event.setCurrentTarget(tl->node_);
            auto began = tl->onTouchBegan;  // the handler may replace its own callbacks
            bool claimed = began(&touch, &event);
            // A handler that removed its own listener gets no claim and swallows nothing, even if
            // it returned true; the touch goes on to the next listener.
            if (claimed && tl->registered_) {
                tl->claimed_.insert(touchId);
                if (tl->swallow_) {
                    swallowed = true;
                    break;
                }
            }
            if (event.isStopped()) break;
        }
        // A handler above may have ended the touch already (a reset): nothing more to tell.
        if (!touches_.count(touchId)) return;
        if (swallowed)
            swallowed_.insert(touchId);
        else
            deliverToMultiTouch(root, phase, touch);
        return;
    }

    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;  // never began (or began while dispatching was off)
    it->second.moveTo(location, locationInView);
    Touch touch = it->second;
    const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    const bool swallowed = swallowed_.count(touchId) != 0;
    // The record goes before the handlers run, so a handler already sees the touch as over. The
    // copy and the swallowed flag were taken above because this wipes both sources.
    if (last) {
        touches_.erase(it);
        std::erase(downOrder_, touchId);
        swallowed_.erase(touchId);
    }

    // Gathered before the claims are wiped below, or an ending touch would find no claimers.
    std::vector<RefPtr<EventListener>> claimers;
    for (auto& l : ordered(root, EventListener::Type::Touch)) {
        if (static_cast<TouchListener*>(l.get())->claimed_.count(touchId)) claimers.push_back(l);
    }
    if (last) {
        // Claims end with the touch, including those of listeners that cannot hear it now.
        for (auto& l : listeners_) {
            if (l->getType() == EventListener::Type::Touch) {
                static_cast<TouchListener*>(l.get())->claimed_.erase(touchId);
            }
        }
    }
    for (auto& l : claimers) {
        auto* tl = static_cast<TouchListener*>(l.get());
        if (!eligible(tl)) continue;
        TouchListener::Callback cb = phase == TouchPhase::Moved   ? tl->onTouchMoved
                                     : phase == TouchPhase::Ended ? tl->onTouchEnded
                                                                  : tl->onTouchCancelled;
        if (!cb) continue;
        RefPtr<Node> keep(tl->node_);
        event.setCurrentTarget(tl->node_);
        cb(&touch, &event);
        if (event.isStopped()) break;
    }
    if (!swallowed) deliverToMultiTouch(root, phase, touch);
}

void EventDispatcher::deliverToMultiTouch(Node* root, TouchPhase phase, const Touch& touch) {
    std::vector<RefPtr<EventListener>> listeners = ordered(root, EventListener::Type::MultiTouch);
    if (listeners.empty()) return;
    std::vector<Touch> down;
    // Fingers in the order they went down, without swallowed ones. An ending finger is already off
    // the list: with 1 and 2 down, the end of 1 passes 1 as the touch and only 2 as down.
    for (int id : downOrder_) {
        auto it = touches_.find(id);
        if (it != touches_.end() && !swallowed_.count(id)) down.push_back(it->second);
    }
    Event event(Event::Type::Touch);
    for (auto& l : listeners) {
        auto* ml = static_cast<MultiTouchListener*>(l.get());
        if (!eligible(ml)) continue;  // an earlier handler changed things
        MultiTouchListener::Callback cb = phase == TouchPhase::Began   ? ml->onTouchBegan
                                          : phase == TouchPhase::Moved ? ml->onTouchMoved
                                          : phase == TouchPhase::Ended ? ml->onTouchEnded
                                                                       : ml->onTouchCancelled;
        if (!cb) continue;
        RefPtr<Node> keep(ml->node_);
        event.setCurrentTarget(ml->node_);
        cb(touch, down, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchMouse(Node* root, MousePhase phase, MouseButton button, Vec2 location,
                                    float clicks) {
    if (!enabled_) return;
    Event event(Event::Type::Mouse);
    // Nothing is claimed and no position is tested here: each listener gets the location and
    // judges for itself, until one stops the event.
    for (auto& l : ordered(root, EventListener::Type::Mouse)) {
        auto* ml = static_cast<MouseListener*>(l.get());
        if (!eligible(ml)) continue;
        RefPtr<Node> keep(ml->node_);
        event.setCurrentTarget(ml->node_);
        if (phase == MousePhase::Scroll) {
            if (auto cb = ml->onScroll) cb(location, clicks, &event);
        } else {
            MouseListener::ButtonCallback cb = phase == MousePhase::Down    ? ml->onButtonDown
                                               : phase == MousePhase::Moved ? ml->onButtonMoved
                                                                            : ml->onButtonUp;
            if (cb) cb(button, location, &event);
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(Node* root, KeyCode code, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Key);
    for (auto& l : ordered(root, EventListener::Type::Key)) {
        auto* kl = static_cast<KeyListener*>(l.get());
        if (!eligible(kl)) continue;
        // Press and release are routed separately, so a listener may hear a release whose press it
        // never got.
        KeyListener::Callback cb = pressed ? kl->onKeyPressed : kl->onKeyReleased;
        if (!cb) continue;
        RefPtr<Node> keep(kl->node_);
        event.setCurrentTarget(kl->node_);
        cb(code, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
