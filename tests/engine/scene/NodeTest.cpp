/*
 * Exercises the scene graph through small trees built by hand: child order, transforms, cascaded
 * opacity and colour, entering and leaving a scene, and changes made while timers, actions or
 * onEnter are running. Trees become active once they are added to the scene from runScene(), and
 * step(n) then advances n frames of 1/60 s each. That frame length turns durations into expected
 * values, so a one-second move of 60 units shows 30 after step(30). Some tests also read
 * Node::liveCount() to prove that removed nodes are really freed.
 */
#include "engine/scene/Node.h"

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class NodeTest : public EngineTest {};

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

void expectPoint(Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
}

// Tags record arrival, so the sorted order can be read off them: z -1 gives 2 then 5, z 0 gives 4,
// z 5 gives 1 then 3.
TEST_F(NodeTest, ChildrenOrderedByZThenArrivalAndFoundByTag) {
    Node* parent = Node::create();
    auto add = [&](int z, int tag) {
        Node* n = Node::create();
        parent->addChild(n, z, tag);
        return n;
    };
    add(5, 1);
    add(-1, 2);
    add(5, 3);
    add(0, 4);
    Node* n5 = add(-1, 5);
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    EXPECT_EQ(tags, (std::vector<int>{2, 5, 4, 1, 3}));
    EXPECT_EQ(parent->getChildByTag(5), n5);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    n5->setLocalZOrder(10);  // a reorder counts as newest arrival
    EXPECT_EQ(parent->getChildren().back(), n5);
    parent->removeChildByTag(5);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    // A node with a parent is not added a second time.
    Node* other = Node::create();
    // This child still belongs to parent, so other refuses it and stays empty.
    other->addChild(parent->getChildren()[0]);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Nor may a node be put under its own descendant.
    Node* grandchild = parent->getChildren()[0];
    // The chain is now parent, grandchild, other. Since parent has no parent of its own, the rule
    // above cannot reject the next call; that takes a look at the ancestors, without which the
    // tree would close into a loop.
    grandchild->addChild(other);
    other->addChild(parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, BoundingBoxUnderAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // A 100x50 node placed at (200, 300).
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {{0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {{0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {{0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {{0, 0}, 1, 1, 90, {200, 200, 50, 100}},        // clockwise: the box swings below
        {{0.5f, 0.5f}, -1, 1, 0, {150, 275, 100, 50}},  // mirrored
    };
    // The anchor is the point that lands on (200, 300) and the pivot for scale and rotation.
    // Scaled by 2 and 0.5 about its centre the node measures 200x25, so its box starts at 200 -
    // 100 and 300 - 12.5. A quarter turn swaps the sides to 50x100. The size stays positive even
    // under the negative scale.
    for (const Case& c : cases) {
        Node* n = box(100, 50, c.anchor);
        n->setPosition(200, 300);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " sx " << c.sx);
        expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y,
                   c.expected.size.width, c.expected.size.height);
    }
}

TEST_F(NodeTest, PositiveRotationTurnsClockwise) {
    // Anchored at its own origin, the node turns about (0, 0), so the expected point needs no
    // offset.
    Node* n = box(10, 10, {0, 0});
    n->setRotation(90);
    // The local +x axis points down on screen after a quarter turn clockwise.
    expectPoint(n->convertToWorldSpace({10, 0}), 0, -10);
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionRoundTripsThroughNestedTransforms) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setScaleX(0.8f);  // squeezed about the window centre
    scene->addChild(layer);
    Node* n = box(40, 20);
    n->setPosition(100, 100);
    n->setScale(2);
    n->setRotation(30);
    layer->addChild(n);
    // The squeeze leaves x = 512 in place and pulls the rest towards it: x = 0 lands at 512 -
    // 409.6 = 102.4, while y is untouched.
    expectPoint(layer->convertToWorldSpace({512, 384}), 512, 384);
    expectPoint(layer->convertToWorldSpace({0, 0}), 512 - 0.8f * 512, 0);
    expectPoint(layer->convertToNodeSpace({512 - 0.8f * 512, 0}), 0, 0);
    for (Vec2 p : {Vec2(0, 0), Vec2(40, 20), Vec2(13, -7)}) {
        Vec2 back = n->convertToNodeSpace(n->convertToWorldSpace(p));
        expectPoint(back, p.x, p.y);
    }
    // The anchor-relative origin is the node's own position whatever its scale and rotation, so
    // only the layer acts on it: 512 - 412 * 0.8 = 182.4.
    expectPoint(n->convertToWorldSpaceAR({0, 0}), 512 + (100 - 512) * 0.8f, 100);
}

TEST_F(NodeTest, SceneAndLayerScaleAboutTheirAnchor) {
    Scene* scene = runScene();
    EXPECT_EQ(scene->getContentSize(), Size(1024, 768));
    EXPECT_EQ(scene->getPosition(), Vec2(0, 0));
    // Moving the anchor changes the pivot but not where the scene is placed. With the pivot at y =
    // 768, the bottom edge goes to 768 - 0.9 * 768 = 76.8.
    scene->setAnchorPoint({0.5f, 1.0f});
    scene->setScaleY(0.9f);
    // The top edge stays, the bottom rises by a tenth of the height.
    expectPoint(scene->convertToWorldSpace({0, 768}), 0, 768);
    expectPoint(scene->convertToWorldSpace({0, 0}), 0, 76.8f);
    expectRect(scene->getBoundingBox(), 0, 76.8f, 1024, 691.2f);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 comes to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own opacity is full, so it shows the child's displayed 64 and not the
    // child's own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    // Detaching has to recompute the displayed values, or the child would keep its old parent's
    // tint and the 64.
    child->removeFromParent();
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_FALSE(b->isRunning());
    Scene* scene = runScene();
    scene->addChild(a);
    EXPECT_TRUE(b->isRunning());
    // Exit travels down to b even though cleanup is declined.
    a->removeFromParentAndCleanup(false);
    EXPECT_FALSE(b->isRunning());
}

// Pausing a node holds its own timers, actions and listeners only.
TEST_F(NodeTest, PauseHoldsOnlyTheNodesOwnWork) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "t");
    child->schedule([&](float) { ++childTicks; }, "t");
    parent->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    parent->pause();
    step(30);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(childTicks, 30);
    EXPECT_EQ(parent->getPositionX(), 0);
    EXPECT_NEAR(child->getPositionX(), 30, 1e-3);
    parent->resume();
    // The parent's move starts from its beginning instead of jumping over the paused time, so it
    // is halfway just as the child's ends.
    step(30);
    EXPECT_EQ(parentTicks, 30);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
    EXPECT_EQ(child->getPositionX(), 60);
    // Things started while paused wait too.
    parent->pause();
    // A zero delay and a zero duration would both be over almost at once, so five quiet frames are
    // enough to show that they are held.
    parent->scheduleOnce([&](float) { ++parentTicks; }, 0.0f, "late");
    parent->runAction(MoveBy::create(0.0f, {1, 0}));
    step(5);
    EXPECT_EQ(parentTicks, 30);
    EXPECT_NEAR(parent->getPositionX(), 30, 1e-3);
}

TEST_F(NodeTest, NodesOutsideARunningSceneAreHeldUntilTheyEnter) {
    RefPtr<Node> n(Node::create());  // frames drain the pool: keep it across them
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    // Half a second is 30 frames, the same number stepped after entering; the three frames before
    // that must not count towards the move.
    n->runAction(MoveTo::create(0.5f, {10, 0}));
    Scene* scene = runScene();
    step(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n.get());
    step(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(n->getPosition(), Vec2(10, 0));
}

// --- the tree changing while it is walked ------------------------------------------------------

TEST_F(NodeTest, TimerRemovingItsOwnNodeAndASiblingSkipsTheSiblingAndFreesBoth) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    std::string log;
    a->schedule(
        [&](float) {
            log += "a";
            a->removeFromParent();
            b->removeFromParent();
            a->getPosition();  // still alive until the callback returns
        },
        "t");
    b->schedule([&](float) { log += "b"; }, "t");
    c->schedule([&](float) { log += "c"; }, "t");
    // Counted once all the nodes exist, so the fall of two stands for a and b.
    const int live = Node::liveCount();
    // Frame one logs a and c, because b is gone before its turn; frame two logs c alone.
    step(2);
    EXPECT_EQ(log, "acc");
    EXPECT_EQ(Node::liveCount(), live - 2);
}

TEST_F(NodeTest, ActionRemovingItsNodeAndAnotherNodesActionIsSafe) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bSteps = 0;
    // The delay of 0.1 s ends in the sixth frame. The sequence still has a move left when its node
    // is removed, so the action is cut off in the middle of its own step.
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                      b->removeFromParent();
                                      a->removeFromParent();
                                  }),
                                  MoveBy::create(1.0f, {5, 5})));
    // With a zero delay the sequence completes once a frame, which makes bSteps a count of the
    // frames b has run.
    b->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] { ++bSteps; }))));
    step(6);
    EXPECT_EQ(bSteps, 5);  // frame 6: a's call removed b before b's turn
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(5);
    EXPECT_EQ(bSteps, 5);
    // Only the scene remains: neither the unfinished move nor the endless repeat may keep its node
    // alive.
    EXPECT_EQ(Node::liveCount(), 1);
}

TEST_F(NodeTest, ChildrenAddedOrRemovedDuringOnEnterAreEnteredOnce) {
    // Adds a sibling to its own parent from inside onEnter, so the child list grows while entering
    // is under way. The limit of four children ends the chain.
    struct Spawner : Node {
        int* enters;
        void onEnter() override {
            Node::onEnter();
            ++*enters;
            if (getParent() && getParent()->getChildrenCount() < 4) {
                auto* next = new Spawner();
                // Set before addChild, because onEnter writes through this pointer and may run
                // within that call.
                next->enters = enters;
                next->autorelease();
                getParent()->addChild(next);
            }
        }
    };
    int enters = 0;
    Node* holder = Node::create();
    for (int i = 0; i < 2; ++i) {
        auto* s = new Spawner();
        s->enters = &enters;
        s->autorelease();
        holder->addChild(s);
    }
    Scene* scene = runScene();
    // The two children grow to four here. Four enters for four children means that none was missed
    // and none entered twice.
    scene->addChild(holder);
    EXPECT_EQ(holder->getChildrenCount(), 4u);
    EXPECT_EQ(enters, 4);
    for (Node* c : holder->getChildren()) EXPECT_TRUE(c->isRunning());
}

TEST_F(NodeTest, RemoveAllChildrenWithAndWithoutCleanup) {
    Scene* scene = runScene();
    // The reference keeps this node alive while it is between parents.
    RefPtr<Node> kept(Node::create());
    Node* dropped = Node::create();
    scene->addChild(kept.get());
    scene->addChild(dropped);
    int keptTicks = 0;
    kept->schedule([&](float) { ++keptTicks; }, "t");
    scene->removeAllChildrenWithCleanup(false);
    EXPECT_TRUE(kept->isScheduled("t"));  // no cleanup: the timer waits
    scene->addChild(kept.get());
    // Entering again resumes the surviving timer without a new schedule call.
    step(2);
    EXPECT_EQ(keptTicks, 2);
    // Plain removal cleans up, so the timer is gone and not just waiting.
    kept->removeFromParent();
    EXPECT_FALSE(kept->isScheduled("t"));
}

}  // namespace
