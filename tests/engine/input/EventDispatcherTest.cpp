/*
 * Checks in what order the dispatcher offers touch, key and mouse input to listeners, and which
 * listeners it leaves out. Tests place layers on a running scene, attach listeners whose callbacks
 * mostly append short strings to a shared log, and feed raw input in through the director. A frame
 * is then stepped before the log is compared as a whole, so a wrong order, a missing call and an
 * extra call all fail the same check. Where a test goes through several stages it clears the log
 * between them, and a touch left down in one stage can still matter in the next.
 */
#include "engine/input/EventDispatcher.h"

#include <string>
#include <vector>

#include "engine/input/Event.h"
#include "engine/input/KeyListener.h"
#include "engine/input/MouseListener.h"
#include "engine/input/MultiTouchListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
    }
    // A listener on `node` that records "<name>:<phase>" and claims when `claim` says so.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow = false) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // The name is copied into the callbacks because they run after listen() has returned, when
        // the reference parameter may no longer be valid.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log_.push_back(name + ":began");
            // The returned value decides whether this listener gets the later phases; one that
            // returns false logs its began entry and nothing more for that touch.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Queues all three phases before a single step, so one call can yield began, moved and ended
    // for a claiming listener. The end is sent at the moved position, one unit to the right of the
    // start.
    void tap(float x = 10, float y = 10) {
        director()->touchBegan(x, y);
        director()->touchMoved(x + 1, y);
        director()->touchEnded(x + 1, y);
        step(1);
    }
    // A multi-touch listener on `node` that records "<name>:<phase><id>[ids down]".
    MultiTouchListener* listenAll(Node* node, const std::string& name) {
        auto* l = MultiTouchListener::create();
        auto record = [this, name](const char* phase) {
            // The phase pointer can be copied as it is because it points to a string literal. The
            // ids are joined without a separator, so tests should use one-digit ids: pointer 7
            // beginning while 4 is down is logged as "began7[47]".
            return [this, name, phase](const Touch& t, const std::vector<Touch>& down, Event*) {
                std::string ids;
                for (const Touch& d : down) ids += std::to_string(d.getID());
                log_.push_back(name + ":" + phase + std::to_string(t.getID()) + "[" + ids + "]");
            };
        };
        l->onTouchBegan = record("began");
        l->onTouchMoved = record("moved");
        l->onTouchEnded = record("ended");
        l->onTouchCancelled = record("cancelled");
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Layers made here are siblings under the scene, so z alone ranks them, and the higher one is
    // asked first. The caller gets a plain pointer; a test that detaches a layer and goes on using
    // it must hold its own reference.
    Layer* layer(int z) {
        Layer* l = Layer::create();
        scene_->addChild(l, z);
        return l;
    }
    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

// Asking goes in reverse drawing order: front at z 10, then back, then the child, whose z of -1
// puts it beneath its own parent. front declines the touch, so it is absent from the moved and
// ended entries.
TEST_F(EventDispatcherTest, TopmostAskedFirstAndOnlyTheClaimerFollowsTheTouch) {
    Layer* back = layer(0);
    Layer* front = layer(10);
    Node* child = Node::create();
    back->addChild(child, -1);  // drawn before its parent
    listen(back, "back", true);
    listen(front, "front", false);
    listen(child, "child", true);
    tap();
    // Not swallowed: everyone is asked; both claimers follow, topmost first.
    EXPECT_EQ(log_, (Log{"front:began", "back:began", "child:began", "back:moved", "child:moved",
                         "back:ended", "child:ended"}));
}

// While front is on top it claims and swallows, so back does not even get a began. Once back is
// raised from 0 to 5 it is asked first, and as it claims without swallowing, front still hears the
// touch.
TEST_F(EventDispatcherTest, SwallowingClaimerHidesTheTouchFromThoseBelow) {
    Layer* back = layer(0);
    Layer* front = layer(1);
    listen(back, "back", true);
    listen(front, "front", true, /*swallow=*/true);
    tap();
    EXPECT_EQ(log_, (Log{"front:began", "front:moved", "front:ended"}));
    // Z-order changes take effect at the next touch.
    back->setLocalZOrder(5);
    log_.clear();
    director()->touchBegan(1, 1);
    step(1);
    EXPECT_EQ(log_, (Log{"back:began", "front:began"}));
}

TEST_F(EventDispatcherTest, PausedRemovedAndExitedNodesHearNothing) {
    Layer* paused = layer(3);
    Layer* removed = layer(2);
    Layer* plain = layer(1);
    listen(paused, "paused", true);
    listen(removed, "removed", true);
    listen(plain, "plain", true);
    paused->pause();
    removed->removeFromParent();
    tap();
    EXPECT_EQ(log_, (Log{"plain:began", "plain:moved", "plain:ended"}));
    // Three listeners were added. Removing a node takes its listener out of the dispatcher while
    // pausing leaves it registered, so those of paused and plain remain.
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), 2u);  // removed took its own
    paused->resume();
    log_.clear();
    director()->touchBegan(1, 1);
    step(1);
    EXPECT_EQ(log_, (Log{"paused:began", "plain:began"}));
    // Leaving the scene without cleanup keeps the listener but silences it.
    RefPtr<Layer> keep(paused);
    // The reference held in keep lets the layer outlive its removal from the scene, so its silence
    // is not simply the result of its being destroyed.
    paused->removeFromParentAndCleanup(false);
    log_.clear();
    // paused claimed this touch while it was still in the scene, yet it must not hear the end now.
    // plain claimed it too and gets both the end and the next began.
    director()->touchEnded(1, 1);
    director()->touchBegan(1, 1);
    step(1);
    EXPECT_EQ(log_, (Log{"plain:ended", "plain:began"}));
    director()->touchEnded(1, 1);
    step(1);
}

// The first callback changes the scene while the dispatcher is still handing out that same touch.
// middle was next in line and must be skipped, while bottom must still be asked and then followed
// to the end.
TEST_F(EventDispatcherTest, HandlerRemovingItsNodeAndTheNextListenersNodeIsSafe) {
    Layer* top = layer(2);
    Layer* middle = layer(1);
    Layer* bottom = layer(0);
    auto* l = TouchListener::create();
    // Capturing the locals by reference works because tap() delivers the touch before this
    // function returns.
    l->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("top:began");
        top->removeFromParent();
        middle->removeFromParent();
        return true;
    };
    top->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    listen(middle, "middle", true);
    listen(bottom, "bottom", true);
    tap();
    EXPECT_EQ(log_, (Log{"top:began", "bottom:began", "bottom:moved", "bottom:ended"}));
    // The scene and bottom are the two left, so neither the dispatcher nor the listeners kept top
    // or middle alive.
    EXPECT_EQ(Node::liveCount(), 2);
}

// Both begins leave out the pointer id and so concern the same pointer. The dispatcher has to
// close the first touch with a cancel, so that a listener sees each began matched by one ended or
// cancelled.
TEST_F(EventDispatcherTest, TouchThatBeginsAgainWithoutEndingCancelsTheOldOneFirst) {
    listen(layer(0), "a", true);
    director()->touchBegan(1, 1);
    director()->touchBegan(2, 2);  // the end of the first touch never came
    director()->touchEnded(2, 2);
    step(1);
    EXPECT_EQ(log_, (Log{"a:began", "a:cancelled", "a:began", "a:ended"}));
}

TEST_F(EventDispatcherTest, TouchLocationsAreDesignPointsAndMovesWithoutBeganAreIgnored) {
    // Raw positions count down from the top of the window, design points up from the bottom at
    // twice the scale. So (0,0) becomes (0,768), and (256,192) becomes x = 256*2 = 512 and y = 768
    // - 192*2 = 384.
    director()->setFrameSize(512, 384);  // half-size window
    Vec2 began, moved, start;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began = t->getLocation();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        moved = t->getLocation();
        // The start location must stay at the began point while getLocation follows the finger.
        start = t->getStartLocation();
    };
    scene_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene_);
    director()->touchMoved(5, 5, 3);  // never began
    director()->touchBegan(0, 0);
    director()->touchMoved(256, 192);
    step(1);
    EXPECT_EQ(began, Vec2(0, 768));
    EXPECT_EQ(moved, Vec2(512, 384));
    EXPECT_EQ(start, Vec2(0, 768));
}

TEST_F(EventDispatcherTest, KeysReachEveryActiveKeyListenerTopmostFirst) {
    Layer* back = layer(0);
    Layer* front = layer(1);
    Layer* paused = layer(2);
    for (auto [node, name] :
         {std::pair<Node*, std::string>{back, "back"}, {front, "front"}, {paused, "paused"}}) {
        auto* k = KeyListener::create();
        // The init-capture makes a copy under a new name, because C++17 does not allow a lambda to
        // capture a structured binding directly.
        k->onKeyReleased = [this, label = name](KeyCode code, Event*) {
            log_.push_back(label + ":" + keyCodeName(code));
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(k, node);
    }
    paused->pause();
    director()->keyPressed(KeyCode::Back);  // nobody listens to presses
    director()->keyReleased(KeyCode::Back);
    step(1);
    EXPECT_EQ(log_, (Log{"front:back", "back:back"}));
    // A paused layer can keep its back key (and only the listeners that ask for it).
    auto listeners =
        director()->getEventDispatcher()->listenersInOrder(paused, EventListener::Type::Key);
    EXPECT_TRUE(listeners.empty());
    // The query leaves out the listener while its node is paused, so the layer is resumed just
    // long enough to fetch the listener and set its flag.
    paused->resume();
    listeners =
        director()->getEventDispatcher()->listenersInOrder(paused, EventListener::Type::Key);
    ASSERT_EQ(listeners.size(), 1u);
    listeners[0]->setActiveWhilePaused(true);
    paused->pause();
    // This second listener on the same paused layer lacks the flag. No touch entry may appear
    // below, which shows that the flag belongs to one listener and not to the node.
    listen(paused, "touch", true);
    log_.clear();
    director()->keyReleased(KeyCode::Back);
    director()->touchBegan(1, 1);
    step(1);
    EXPECT_EQ(log_, (Log{"paused:back", "front:back", "back:back"}));
}

TEST_F(EventDispatcherTest, MultiTouchListenersHearEveryPointerAfterTheOneTouchListeners) {
    Layer* back = layer(0);
    Layer* front = layer(1);
    listen(back, "one", true);
    listenAll(back, "all");
    // top lies above one in z but still hears each event after it: one-touch listeners are served
    // first, and z ranks listeners only within their own kind.
    listenAll(front, "top");
    // The down list already holds a pointer at its own began and no longer holds it at its end or
    // cancel. So 4 begins with [4], 7 begins with [47], 4 ends with [7] and 7 is cancelled with
    // [].
    director()->touchBegan(10, 10, 4);
    director()->touchBegan(20, 10, 7);
    director()->touchMoved(25, 10, 7);
    director()->touchEnded(10, 10, 4);
    director()->touchCancelled(25, 10, 7);
    step(1);
    // The one-touch listener sees each pointer exactly as it would alone; the multi-touch
    // listeners, topmost first, see every pointer with the fingers still down.
    EXPECT_EQ(log_, (Log{"one:began", "top:began4[4]", "all:began4[4]", "one:began",
                         "top:began7[47]", "all:began7[47]", "one:moved", "top:moved7[47]",
                         "all:moved7[47]", "one:ended", "top:ended4[7]", "all:ended4[7]",
                         "one:cancelled", "top:cancelled7[]", "all:cancelled7[]"}));
}

TEST_F(EventDispatcherTest, TouchSwallowedByAOneTouchListenerNeverReachesMultiTouch) {
    Layer* back = layer(0);
    Layer* menu = layer(1);
    listenAll(back, "all");
    auto* swallower = listen(menu, "menu", true, /*swallow=*/true);
    director()->touchBegan(10, 10, 1);  // the menu takes it
    step(1);
    // Disabling the swallower lets pointer 2 through but does not hand over pointer 1, which stays
    // hidden until it ends. It is missing from the down list too, so the move is logged as
    // "moved2[2]" and not with both ids.
    swallower->setEnabled(false);
    director()->touchBegan(20, 10, 2);
    director()->touchMoved(21, 10, 1);
    director()->touchMoved(22, 10, 2);
    director()->touchEnded(21, 10, 1);
    director()->touchEnded(22, 10, 2);
    step(1);
    EXPECT_EQ(log_, (Log{"menu:began", "all:began2[2]", "all:moved2[2]", "all:ended2[]"}));
    back->pause();  // paused and removed listeners hear nothing, as for one-touch listeners
    log_.clear();
    director()->touchBegan(1, 1, 3);
    step(1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(EventDispatcherTest, MouseWheelAndButtonsReachMouseListenersInDesignPoints) {
    director()->setFrameSize(512, 384);  // half-size window
    Layer* back = layer(0);
    Layer* front = layer(1);
    for (auto [node, label] : {std::pair<Node*, std::string>{back, "back"}, {front, "front"}}) {
        // Copied into an ordinary variable so that the lambdas below can capture it by name, which
        // C++17 forbids for a structured binding.
        const std::string name = label;
        auto* m = MouseListener::create();
        auto at = [](Vec2 p) {
            return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
        };
        m->onScroll = [this, name, at](Vec2 p, float clicks, Event*) {
            log_.push_back(name + ":scroll" + std::to_string(int(clicks)) + at(p));
        };
        m->onButtonDown = [this, name, at](MouseButton b, Vec2 p, Event*) {
            // Whatever is not the right button is logged as middle, so a test that sends another
            // button has to extend this.
            log_.push_back(name + (b == MouseButton::Right ? ":right" : ":middle") + at(p));
        };
        m->onButtonMoved = [this, name, at](MouseButton, Vec2 p, Event*) {
            log_.push_back(name + ":moved" + at(p));
        };
        m->onButtonUp = [this, name, at](MouseButton, Vec2 p, Event*) {
            log_.push_back(name + ":up" + at(p));
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m, node);
    }
    listen(back, "touch", true);  // a touch listener hears none of it
    back->pause();
    // Positions are converted as for touches: (10,0) in the half-size window becomes (20,768). The
    // click count is not scaled and stays 2.
    director()->mouseScrolled(256, 192, 2);
    director()->mouseButtonDown(MouseButton::Middle, 0, 0);
    director()->mouseMoved(MouseButton::Middle, 10, 0);
    director()->mouseButtonUp(MouseButton::Middle, 10, 0);
    back->resume();
    step(1);
    // Queued and delivered at the next frame; by then the back layer was resumed.
    EXPECT_EQ(log_, (Log{"front:scroll2(512,384)", "back:scroll2(512,384)", "front:middle(0,768)",
                         "back:middle(0,768)", "front:moved(20,768)", "back:moved(20,768)",
                         "front:up(20,768)", "back:up(20,768)"}));
}

}  // namespace
