/*
 * Drives the director frame by frame through the shared fixture and checks when its work takes
 * effect. Scene changes, input and posted functions requested between frames must wait for the
 * next mainLoop, which also advances the timers, hands a draw list to the frame sink and writes
 * out the key-value store. Node counts show that a replaced scene really goes away, and other
 * cases cover pausing, draw order and conversion between window and design coordinates.
 */
#include "engine/core/Director.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class DirectorTest : public EngineTest {};

// A scene with a small tree, so the test can see every node go away.
Scene* populatedScene(int nodes) {
    // Makes nodes + 2 nodes in all, counting the scene and its layer. The endless action and the
    // repeating timer never finish by themselves, so they go only if leaving the scene stops them.
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->runAction(RepeatForever::create(MoveBy::create(1.0f, {1, 0})));
        n->schedule([](float) {}, 0.1f, "tick");
        layer->addChild(n, i);
    }
    return scene;
}

TEST_F(DirectorTest, ReplacedSceneAndAllItsNodesAreFreed) {
    const int before = Node::liveCount();
    director()->runWithScene(populatedScene(10));
    step(5);
    // The scene, its layer and 10 children make 12. The replacement adds one at once, and after
    // the swap it is the only one left.
    EXPECT_EQ(Node::liveCount(), before + 12);
    director()->replaceScene(Scene::create());
    EXPECT_EQ(Node::liveCount(), before + 13);  // nothing happens before the next frame
    step(1);
    EXPECT_EQ(Node::liveCount(), before + 1);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(DirectorTest, ReplaceSceneFromInsideItsOwnCallbackIsSafe) {
    Scene* first = populatedScene(3);
    director()->runWithScene(first);
    int after = 0;
    // 0.1 s is six frames, so ten steps cover both the callback and the swap after it. The single
    // child counted inside the callback is the layer.
    first->scheduleOnce(
        [&](float) {
            director()->replaceScene(Scene::create());
            // The old scene is still whole until the frame's swap point.
            after = int(first->getChildrenCount());
        },
        0.1f, "leave");
    step(10);
    EXPECT_EQ(after, 1);
    // By now first is freed and serves only as an address. The replacement was created while first
    // was still alive, so the two addresses can't coincide.
    EXPECT_NE(director()->getRunningScene(), first);
    EXPECT_EQ(Node::liveCount(), 1);
}

TEST_F(DirectorTest, HookRunsAfterEachReplacementWithIncomingAndOutgoing) {
    std::vector<std::pair<Scene*, Scene*>> calls;
    director()->setSceneReplacedHook([&](Scene* in, Scene* out) {
        EXPECT_EQ(director()->getRunningScene(), in);
        // The hook reads the outgoing scene, so that scene must already have stopped but not yet
        // been freed when the hook runs.
        EXPECT_FALSE(out->isRunning());
        calls.emplace_back(in, out);
    });
    Scene* a = runScene();  // the first scene is run, not replaced
    EXPECT_TRUE(calls.empty());
    Scene* b = Scene::create();
    director()->replaceScene(b);
    step(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(b, a));
}

TEST_F(DirectorTest, ExactFitReportsDesignSizeAndConvertsWindowPixels) {
    director()->setFrameSize(2048, 1536 / 2);  // a stretched window: x by 2, y by 1
    director()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director()->getWinSize(), Size(1024, 768));
    // Window y runs down from the top and design y runs up from the bottom. With scales of 2 and
    // 1, window (1024, 384) gives 1024 / 2 = 512 and 768 - 384 = 384; convertToUI undoes the same
    // step.
    EXPECT_EQ(director()->convertToGL({0, 0}), Vec2(0, 768));         // top-left
    EXPECT_EQ(director()->convertToGL({2048, 768}), Vec2(1024, 0));   // bottom-right
    EXPECT_EQ(director()->convertToGL({1024, 384}), Vec2(512, 384));  // centre
    EXPECT_EQ(director()->convertToUI({512, 384}), Vec2(1024, 384));
}

TEST_F(DirectorTest, InputIsQueuedUntilTheNextFrame) {
    Scene* scene = runScene();
    int touches = 0, keys = 0;
    auto* tl = TouchListener::create();
    tl->onTouchBegan = [&](Touch* t, Event*) {
        ++touches;
        // 668 is 768 - 100, so this relies on the default view being 768 high and unscaled; the
        // test sets no size itself.
        EXPECT_EQ(t->getLocation(), Vec2(100, 668));  // window y 100 from the top
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tl, scene);
    auto* kl = KeyListener::create();
    kl->onKeyReleased = [&](KeyCode code, Event*) { keys += code == KeyCode::Back; };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(kl, scene);
    director()->touchBegan(100, 100);
    director()->keyReleased(KeyCode::Back);
    EXPECT_EQ(touches + keys, 0);
    step(1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

TEST_F(DirectorTest, PauseHoldsTimeButFramesAndDrawingGoOn) {
    Scene* scene = runScene();
    int ticks = 0, frames = 0;
    scene->schedule([&](float) { ++ticks; }, "f");
    director()->setFrameSink([&](const DrawList&) { ++frames; });
    director()->pause();
    step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(frames, 10);
    // Exactly zero, as paused frames add no time at all. They still count as frames, hence 10 + 6
    // = 16 below, while only the six after the resume add time: 6 / 60 = 0.1 s.
    EXPECT_EQ(director()->getTotalTime(), 0.0);
    director()->resume();
    step(6);
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(director()->getTotalFrames(), 16u);
    EXPECT_NEAR(director()->getTotalTime(), 0.1, 1e-12);
}

TEST_F(DirectorTest, DrawListFollowsVisibilityAndZOrder) {
    Scene* scene = runScene();
    auto* back = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    auto* front = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    auto* hidden = LayerColor::create(Color4B(3, 0, 0, 255), 10, 10);
    // The front layer is added before the back one, so the expected order can come only from the z
    // values. The red components 1, 2 and 3 serve as labels to tell the entries apart.
    scene->addChild(front, 5);
    scene->addChild(back, -1);
    scene->addChild(hidden, 9);
    hidden->setVisible(false);
    DrawList list = director()->buildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color.r, 1);
    EXPECT_EQ(list[1].color.r, 2);
    // Into a list the caller keeps: what was in it goes first, every frame.
    DrawList kept(5);
    director()->buildDrawList(kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].color.r, 2);
    std::vector<std::size_t> sizes;
    director()->setFrameSink([&](const DrawList& l) { sizes.push_back(l.size()); });
    // Two equal sizes show that the list handed to the sink does not grow from frame to frame.
    step(2);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2}));
}

TEST_F(DirectorTest, FunctionsPostedBeforeAFrameRunAtItsStart) {
    Scene* scene = runScene();
    std::vector<int> order;
    scene->schedule([&](float) { order.push_back(2); }, "f");
    director()->runOnMainThread([&] {
        order.push_back(1);
        // A function posted while the queue is being run is left for the next frame, so one that
        // posts itself again can't keep a frame from ending. In the second frame it runs before
        // the timer, giving 3 and then 2.
        director()->runOnMainThread([&] { order.push_back(3); });  // waits a frame
    });
    step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 2}));
}

TEST_F(DirectorTest, AFrameWritesWhatTheStoreWasAskedToFlush) {
    // Phone hosts step only mainLoop, so the frame itself must carry the store's write.
    const std::string file = KeyValueStore::shared().filePath();
    KeyValueStore::shared().setInt("Power1", 300001);
    // flush only asks for the write: with background writes turned off by the fixture, the file
    // must not exist until mainLoop has run.
    KeyValueStore::shared().flush();
    EXPECT_FALSE(std::filesystem::exists(file));
    director()->mainLoop(1.0 / 60);
    // A second store opened on the same path reads what reached the disk, not what the shared
    // store holds in memory.
    EXPECT_EQ(KeyValueStore(file).getInt("Power1"), 300001);
}

}  // namespace
