// The scene-graph node. A parent owns (retains) its children; children are
// kept ordered by local z-order, then by the order they were added.
//
// Transform: a node's content spans (0,0)..contentSize in its own space; it is
// scaled and rotated (degrees, positive = clockwise) about its anchor point and
// placed so the anchor sits at `position` in the parent (or, with
// ignoreAnchorPointForPosition, so its origin sits there, as scenes and layers do).
//
// Pause: pause() holds only this node's own timers, actions and input
// listeners, never its children's. A node that is not running (not in a
// running scene) is held the same way.
//
// The tree may change while it is being walked: walks iterate over retained
// snapshots, so removing nodes or replacing the scene from any callback is safe.
// Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/render/DrawList.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scheduler;
class Touch;

class Node : public Ref {
  public:
    using SchedulerFunc = std::function<void(float)>;  // argument: seconds since last call
    // Fields of a node in the dump, in order: (name, value); the dump writes every one of them
    // the same way (one JSON writer, one string escaper).
    using DumpFields = std::vector<std::pair<std::string, Value>>;
    static constexpr int kInvalidTag = -1;

    static Node* create();  // autoreleased
    ~Node() override;
    // Second construction step; subclasses extend it. False makes the factory fail.
    virtual bool init() { return true; }
    // Nodes alive in the process, for leak checks.
    static int liveCount();

    // --- tree ---------------------------------------------------------------------------------
    // Retains `child`; a child that already has a parent is refused with a log line. Without a
    // z-order or tag the child keeps its own. A child added to a running node is entered at once.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child) {
        if (child) addChild(child, child->localZOrder_, child->tag_);
    }
    void addChild(Node* child, int localZOrder) {
        if (child) addChild(child, localZOrder, child->tag_);
    }
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes and releases `child`; with cleanup its timers, actions and listeners are dropped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // In drawing order (z-order, then arrival). A reorder only marks the list; it is
    // sorted once, when next read, so raising n children costs O(n log n), not O(n^2).
    const std::vector<Node*>& getChildren() const {
        sortChildren();
        return children_;
    }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;  // first match in child order, or null
    Node* getChildByName(const std::string& name) const;
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry (design points) ----------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised: (0,0) bottom-left of the content, (1,1) top-right.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        contentSizeStale_ = false;
    }
    Size getContentSize() const {
        if (contentSizeStale_) {
            contentSize_ = measureContentSize();
            contentSizeStale_ = false;
        }
        return contentSize_;
    }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // the horizontal scale when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Axis-aligned box of the transformed content rectangle, in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Relative to the anchor point instead of the content origin.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- colour ------------------------------------------------------------------------------
    // With cascading on, children show their own value times this node's displayed value.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- life cycle ------------------------------------------------------------------------
    // Entering and leaving the running scene; overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Drops this node's and all descendants' timers, actions and listeners.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- pause (this node only) -------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions ---------------------------------------------------------------------------
    // Starts `action` on this node (retained while it runs); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduler (seconds) --------------------------------------------------------------------
    void schedule(SchedulerFunc callback, const std::string& key);  // every frame
    void schedule(SchedulerFunc callback, float interval, const std::string& key);
    // See Scheduler::schedule for the meaning of interval, repeat and delay.
    void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();  // timers and the per-frame update
    // Calls update(dt) every frame; lower priority runs earlier.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- rendering ----------------------------------------------------------------------------
    // Appends this subtree's quads: children with z < 0, then draw(), then the others.
    // Invisible nodes add nothing, children included, and neither do nodes scaled to zero on
    // either axis (all they and their children would cover is a line). draw() must not change
    // the tree.
    virtual void visit(DrawList& out, const AffineTransform& parentToWorld);
    // Appends this node's own quads; `world` maps this node's space to design space.
    virtual void draw(DrawList& out, const AffineTransform& world) {}

    // --- dump -------------------------------------------------------------------------------
    virtual const char* typeName() const { return "Node"; }
    // The game's class name for nodes of the game's own classes, else null.
    virtual const char* gameClassName() const { return nullptr; }
    // Appends what every node of this engine class shows beside the common fields (a sprite's
    // file, a label's text); subclasses call their base first.
    virtual void describeFields(DumpFields& out) const {}
    // Appends per-class fields for the dump's `state` object; subclasses call their base first.
    // A field of describeFields() is not repeated here.
    virtual void describeState(DumpFields& out) const {}

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Uses the Director's current scheduler, action manager and event dispatcher. Prefer the
    // factories (create(), createNode<T>()), which hand the object to the autorelease pool.
    Node();

  protected:
    // For a node whose size follows content that is costly to lay out (a label's text): the
    // next read of the content size asks measureContentSize() for it, so a change that nobody
    // measures or draws costs nothing.
    void markContentSizeStale() { contentSizeStale_ = true; }
    virtual Size measureContentSize() const { return contentSize_; }

    // Re-applies the parent's displayed opacity and colour to this subtree.
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);

  private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void applyPauseState();
    bool effectivelyPaused() const { return paused_ || !running_; }
    std::vector<Node*> childrenSnapshot() const;  // each retained; release via releaseAll
    static void releaseAll(std::vector<Node*>& nodes);

    Node* parent_ = nullptr;
    void sortChildren() const {
        if (childrenUnsorted_) sortChildrenNow();
    }
    void sortChildrenNow() const;

    mutable std::vector<Node*> children_;  // see getChildren(): sorted lazily
    mutable bool childrenUnsorted_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    mutable Size contentSize_;
    mutable bool contentSizeStale_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;  // onEnterTransitionDidFinish seen since the last enter
    bool paused_ = false;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
};

// Factory helper for Node subclasses without init arguments: constructs T, runs init(), and
// returns it autoreleased, or destroys it and returns null when init() fails.
template <typename T>
T* createNode() {
    T* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine
