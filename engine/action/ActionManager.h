// Owns the running actions of every node and steps them once per frame, in
// the order the targets first got an action. A paused target's actions stand
// still. Targets are not retained (a node drops its actions when it is cleaned
// up or destroyed) except while their actions are being stepped, so an action
// may remove its own node. Engine thread only.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    static ActionManager* create();
    ~ActionManager() override;

    // Retains `action` and starts it on `target`. An action runs on one target at a time.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::vector<Action*> getActionsForTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action that was running when the call began; finished ones are removed.
    void update(double dt);

  private:
    struct Element {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    ActionManager() = default;
    Element* find(const Node* target) const;
    bool contains(const Element& e, const Action* action) const;
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;  // in order of first use
    std::unordered_map<const Node*, Element*> byTarget_;
};

}  // namespace engine
