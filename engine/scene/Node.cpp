/*
 * Keeps the scene tree and carries transforms, opacity, colour, life-cycle events and drawing down
 * through it. Adding a child retains it, gives it the parent's displayed colours and enters it if
 * the parent is running; removal exits it, optionally cleans it up, and releases it. Timers and
 * actions live in the shared scheduler and action manager, keyed by the node, and run while the
 * node is both running and not paused. Life-cycle walks use retained snapshots because callbacks
 * may change the tree, whereas visit() reads the live list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Seconds.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/PixelScalar.h"

namespace engine {
namespace {

std::atomic<int> g_liveNodes{0};
// One counter serves all parents and is raised before use, so 0 is the value of a node that was
// never inserted.
uint64_t g_nextArrival = 0;

}  // namespace

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() {
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    actionManager_ = director->getActionManager();
    eventDispatcher_ = director->getEventDispatcher();
    // Held so that a node outliving its director (a fresh one took over) can still unregister
    // safely.
    scheduler_->retain();
    actionManager_->retain();
    eventDispatcher_->retain();
    ++g_liveNodes;
}

Node::~Node() {
    // Unregistering comes before anything else is torn down, since the managers hold callbacks and
    // actions that refer to this node.
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForNode(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        // A child that someone else still retains outlives this node, so its link to the parent is
        // cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
    eventDispatcher_->release();
    actionManager_->release();
    scheduler_->release();
    --g_liveNodes;
}

int Node::liveCount() {
    return g_liveNodes.load();
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        Log::write(
            "Node::addChild: null child ignored (its create() failed; the line before says why)",
            "engine");
        return;
    }
    if (child->parent_) {
        Log::format(
            "Node::addChild: a %s that already has a parent was not added again; call "
            "removeFromParent() on it first to move it",
            child->typeName());
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused too. With A above B
    // above C, C.addChild(A) climbs C, B, A and stops there; letting it through would make a loop
    // that upward walks never leave.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            Log::format("Node::addChild: a %s cannot become its own descendant", child->typeName());
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    insertChild(child, localZOrder);
    child->parent_ = this;
    // A parent that does not cascade passes 255, which leaves the child showing its own opacity.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
    // The parent link and displayed values are set by now, so onEnter() can use them. If this
    // node's transition is still going on, the child hears of its end later, through this node's
    // own onEnterTransitionDidFinish().
    if (running_) {
        child->onEnter();
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    addChild(child, localZOrder, child->tag_);
    // addChild() may have refused the child, and a node that is not under this parent must keep
    // its old name.
    if (child->parent_ == this) child->name_ = name;
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    // With z-orders 0, 0, 5 in the list, a new child at 5 or above leaves it sorted, while one at
    // 0 is appended after the 5 and marks the list for sorting.
    child->orderOfArrival_ = ++g_nextArrival;
    // Behind every child of the same z-order: equal z-orders keep the order they came in.
    // Arriving last at the highest z-order (the usual case) keeps the list sorted.
    if (!childrenUnsorted_ && !children_.empty() && children_.back()->localZOrder_ > z)
        childrenUnsorted_ = true;
    children_.push_back(child);
}

void Node::sortChildrenNow() const {
    // Arrival numbers are unique, so the order is total and the same on every run.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        // For example, (z 1, arrival 3), (z 0, arrival 7), (z 1, arrival 2) become arrivals 7, 2,
        // 3.
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenUnsorted_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // A reorder counts as a new arrival; its place is found at the next read.
    child->localZOrder_ = localZOrder;
    // Even with an unchanged z-order the child moves behind its equals in the list and so is drawn
    // after them.
    child->orderOfArrival_ = ++g_nextArrival;
    if (children_.size() > 1) childrenUnsorted_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Goes through the parent so that its list is marked for sorting; without a parent, the
        // arrival number is given on insertion.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // Compares pointers alone, so null or a node that is not a direct child is ignored.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Out of the list first: a child that removes itself again from onExit finds nothing to do.
    children_.erase(it);
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit callbacks may drop other references to the child, and it is still used after the
    // release below.
    RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Cleared only after the exit calls and cleanup, so they can still reach the parent; until
    // then addChild() refuses to put the child anywhere else.
    child->parent_ = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B{});
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    sortChildren();  // they leave in drawing order
    std::vector<Node*> children;
    // Emptying the list first means a child that removes itself or a sibling from a callback finds
    // nothing and is not released twice. Children added by those callbacks go into the fresh list
    // and stay.
    children.swap(children_);
    for (Node* child : children) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children, not deeper ones. Untagged nodes carry kInvalidTag, so asking for that
// tag gives the first untagged child.
Node* Node::getChildByTag(int tag) const {
    sortChildren();  // the first in drawing order wins
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    sortChildren();
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

std::vector<Node*> Node::childrenSnapshot() const {
    std::vector<Node*> copy = getChildren();
    // The retain keeps a child alive through the walk but not in the tree, which is why the enter
    // and exit walks check parent_ again before each call.
    for (Node* child : copy) child->retain();
    return copy;
}

void Node::releaseAll(std::vector<Node*>& nodes) {
    for (Node* node : nodes) node->release();
    nodes.clear();
}

// --- geometry ---------------------------------------------------------------------------------

Vec2 Node::getAnchorPointInPoints() const {
    const Size size = getContentSize();
    return {anchor_.x * size.width, anchor_.y * size.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 ap = getAnchorPointInPoints();
    double cosr = 1.0, sinr = 0.0;
    if (rotation_ != 0.0f) {
        // Clockwise on screen with y up: the usual rotation matrix with the angle negated.
        double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosr = std::cos(rad);
        sinr = std::sin(rad);
    }
    AffineTransform t;
    // At scale 1 and 90 degrees this gives a = 0, b = -1, c = 1, d = 0, so the content's x axis
    // points down: a clockwise turn with y up.
    t.a = static_cast<float>(cosr * scaleX_);
    t.b = static_cast<float>(-sinr * scaleX_);
    t.c = static_cast<float>(sinr * scaleY_);
    t.d = static_cast<float>(cosr * scaleY_);
    // When the anchor is ignored, position names the unscaled origin, but scaling still happens
    // about the anchor. For width 1000, anchor 0.5, position 0 and scaleX 0.8, origin.x is 500 and
    // tx is 500 - 400 = 100.
    Vec2 origin = ignoreAnchor_ ? position_ + ap : position_;
    // Chosen so that the anchor lands on origin. For size 100x50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100), ap is (50, 25) and the translation is (100, 50), which maps (50, 25)
    // back to (200, 100).
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform is applied first and the
    // root's last. Nothing is cached: the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Rect Node::getBoundingBox() const {
    const Size size = getContentSize();
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    // For a 100x50 node anchored at its centre, the world point at its middle gives (0, 0) here
    // and (50, 25) from convertToNodeSpace().
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

// --- colour -----------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // opacity_ keeps the node's own value, so repeated updates do not pile up: 128 under a parent
    // displayed at 128 shows about 64, and 128 again once the parent is back at 255.
    displayedOpacity_ = uint8_t(pixel::multiply(opacity_, parentOpacity));
    for (Node* child : children_)
        child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Setting the same opacity again pushes the change down: switching cascading off returns the
    // children to their own values.
    setOpacity(opacity_);
}

void Node::setColor(Color3B color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B{});
}

void Node::updateDisplayedColor(Color3B parent) {
    displayedColor_ = {uint8_t(pixel::multiply(color_.r, parent.r)),
                       uint8_t(pixel::multiply(color_.g, parent.g)),
                       uint8_t(pixel::multiply(color_.b, parent.b))};
    for (Node* child : children_)
        child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    setColor(color_);
}

// --- life cycle -------------------------------------------------------------------------------

void Node::onEnter() {
    // Running before the children enter: a child added meanwhile is entered by addChild itself.
    running_ = true;
    transitionFinished_ = false;
    applyPauseState();
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        // An earlier sibling's onEnter() may have removed this child, or removed and added it
        // again, in which case addChild() has already entered it.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    releaseAll(children);
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk, so a child added by one of these callbacks, which the snapshot lacks,
    // is told by addChild().
    transitionFinished_ = true;
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
    releaseAll(children);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    }
    releaseAll(children);
}

void Node::onExit() {
    // Cleared before the children leave, so a child added during the walk is not entered. Timers
    // and actions are held, not dropped, and go on if the node enters again without a cleanup.
    running_ = false;
    transitionFinished_ = false;
    applyPauseState();
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    releaseAll(children);
}

void Node::cleanup() {
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    eventDispatcher_->removeEventListenersForNode(this);
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) child->cleanup();
    releaseAll(children);
}

// --- pause ------------------------------------------------------------------------------------

void Node::pause() {
    // This flag is separate from running_ and survives leaving and entering: a paused node that
    // enters a scene stays held until resume(), and resume() outside a running scene starts
    // nothing yet.
    paused_ = true;
    applyPauseState();
}

void Node::resume() {
    paused_ = false;
    applyPauseState();
}

void Node::applyPauseState() {
    if (effectivelyPaused()) {
        scheduler_->pauseTarget(this);
        actionManager_->pauseTarget(this);
    } else {
        scheduler_->resumeTarget(this);
        actionManager_->resumeTarget(this);
    }
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused and starts moving when onEnter()
    // lifts the hold.
    actionManager_->addAction(action, this, effectivelyPaused());
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (action && action->getTarget() == this) actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- scheduler --------------------------------------------------------------------------------

void Node::schedule(SchedulerFunc callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule(std::move(callback), this, decimalSeconds(interval), repeat,
                         decimalSeconds(delay), effectivelyPaused(), key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    // A repeat count of 0 gives a single call, where the every-frame overload passes
    // kRepeatForever.
    scheduler_->schedule(std::move(callback), this, 0.0, 0, decimalSeconds(delay),
                         effectivelyPaused(), key);
}

void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler_->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Takes the timers and the per-frame update but leaves actions running, unlike cleanup().
    scheduler_->unscheduleAllForTarget(this);
    applyPauseState();
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain pointer, which is sound because the destructor unschedules this
    // target; the call is virtual, so it reaches a subclass's update().
    scheduler_->scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                               effectivelyPaused());
}

void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}

// --- rendering --------------------------------------------------------------------------------

void Node::visit(DrawList& out, const AffineTransform& parentToWorld) {
    if (!visible_ || scaleX_ == 0.0f || scaleY_ == 0.0f) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortChildren();
    std::size_t i = 0;
    // Relies on the sort above, as the loop stops at the first child that is not negative. With
    // z-orders -1, 0, 2 the order is -1, this node, 0, 2, and the second loop carries on from the
    // same index.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(out, world);
    }
    draw(out, world);
    for (; i < children_.size(); ++i) children_[i]->visit(out, world);
}

}  // namespace engine
