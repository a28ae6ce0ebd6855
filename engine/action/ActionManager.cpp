/*
 * Keeps one element per target, holding its actions and pause flag, in a list that fixes the
 * stepping order and a map that finds it by node. An action's managed_ flag is true while it is
 * held here, and every removal clears it before calling stop(). Callbacks may therefore add or
 * remove actions in the middle of an update, because the loops run over copies and check the flag
 * again. Elements left without actions are dropped by compact().
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::create() {
    return autoreleased(new ActionManager);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

bool ActionManager::contains(const Element& e, const Action* action) const {
    return std::any_of(e.actions.begin(), e.actions.end(),
                       [&](const RefPtr<Action>& a) { return a.get() == action; });
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->managed_) {
        Log::format("ActionManager: a %s is running already; use clone() to run it twice",
                    action->typeName());
        return;
    }
    Element* e = find(target);
    if (!e) {
        // Each element is allocated separately, so the pointers in byTarget_ stay valid when the
        // vector grows or shifts.
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
        // Only a target's first action sets the pause state; later ones join under whatever state
        // the element already has.
        e->paused = paused;
        byTarget_[target] = e;
    }
    e->actions.emplace_back(action);
    action->managed_ = true;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    // The lookup needs the action's target, so it has to come before stop(), which forgets it.
    Element* e = find(action->getTarget());
    if (!e || !contains(*e, action)) return;
    // Erasing drops the manager's reference, which may be the last one; this keeps the action
    // alive through stop().
    RefPtr<Action> keep(action);
    std::erase_if(e->actions, [&](const RefPtr<Action>& a) { return a.get() == action; });
    action->managed_ = false;
    action->stop();
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    // The list is moved out and the element dropped first, so a stop() that calls back into the
    // manager cannot disturb this loop.
    std::vector<RefPtr<Action>> actions;
    actions.swap(e->actions);
    compact();
    for (auto& a : actions) {
        a->managed_ = false;
        a->stop();
    }
}

void ActionManager::removeAllActions() {
    // Targets are copied because each removal erases from elements_.
    std::vector<const Node*> targets;
    for (auto& e : elements_) targets.push_back(e->target);
    for (const Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    // This is the tag of every action that was never given one, so a search for it would match an
    // arbitrary untagged action.
    if (tag == Action::kInvalidTag) return nullptr;
    Element* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

std::vector<Action*> ActionManager::getActionsForTarget(const Node* target) const {
    std::vector<Action*> out;
    if (Element* e = find(target)) {
        for (auto& a : e->actions) out.push_back(a.get());
    }
    return out;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::compact() {
    for (auto it = elements_.begin(); it != elements_.end();) {
        if ((*it)->actions.empty()) {
            byTarget_.erase((*it)->target);
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
}

void ActionManager::update(double dt) {
    // Snapshot: actions started during this call wait for the next frame.
    std::vector<RefPtr<Action>> running;
    for (auto& e : elements_) {
        for (auto& a : e->actions) running.push_back(a);
    }
    for (auto& a : running) {
        if (!a->managed_) continue;  // stopped by an earlier action this frame
        Node* target = a->getTarget();
        Element* e = find(target);
        // Looked up afresh for each action, so a pause made by an earlier action takes effect
        // within the same frame.
        if (!e || e->paused) continue;
        RefPtr<Node> keep(target);  // the action may remove its own node from the tree
        a->step(dt);
        // The step may have removed this action already, hence the second look at managed_.
        if (a->managed_ && a->isDone()) removeAction(a.get());
    }
}

}  // namespace engine
