/*
 * Drives scene changes frame by frame and checks which scenes run, draw, take touches and stay
 * alive at each stage. replaceScene() is given a transition that holds the incoming scene, and
 * that scene becomes the running one only when the transition finishes. Scenes are told apart by
 * the red value of their quad, which drawn() reads back in draw order. Durations translate to
 * frames at 60 a second.
 */
#include "engine/scene/Transition.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class TransitionTest : public EngineTest {};

// A scene with one solid quad whose red channel names it in the draw list.
Scene* colouredScene(uint8_t id) {
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(Color4B(id, 0, 0, 255), 10, 10));
    return s;
}

std::vector<int> drawn() {
    std::vector<int> ids;
    for (const DrawQuad& q : Director::getInstance()->buildDrawList()) ids.push_back(q.color.r);
    return ids;
}

// Like the game's iris: swap visibility halfway, finish at the end.
class HalfwaySwap : public Transition {
  public:
    static HalfwaySwap* create(float d, Scene* in) {
        auto* t = new HalfwaySwap();
        t->initWithDuration(d, in);
        return autoreleased(t);
    }
    std::vector<int> calls;

  protected:
    void start() override {
        // Both scenes run from the start, so the incoming one has to be hidden or it would be
        // drawn before the swap.
        getInScene()->setVisible(false);
        Node* mask = LayerColor::create(Color4B(9, 0, 0, 255), 10, 10);
        // Drawn after the scenes, hence the 9 at the end of the expected lists.
        addChild(mask, 2);
        mask->runAction(Sequence::create(
            DelayTime::create(getDuration() / 2), CallFunc::create([this] {
                getOutScene()->setVisible(false);
                getInScene()->setVisible(true);
            }),
            DelayTime::create(getDuration() / 2), CallFunc::create([this] { finish(); })));
    }
};

TEST_F(TransitionTest, OutgoingSceneRunsAndIsDrawnUntilTheIncomingOneTakesOver) {
    Scene* out = colouredScene(1);
    director()->runWithScene(out);
    int outTicks = 0;
    out->schedule([&](float) { ++outTicks; }, "tick");
    Scene* in = colouredScene(2);
    std::vector<Scene*> hooked;
    director()->setSceneReplacedHook([&](Scene* incoming, Scene* outgoing) {
        hooked = {incoming, outgoing};
    });
    // 0.2 s is 12 frames, so the swap falls on frame 6 and the finish on frame 12.
    director()->replaceScene(HalfwaySwap::create(0.2f, in));
    step(1);
    EXPECT_TRUE(out->isRunning());
    EXPECT_TRUE(in->isRunning());
    EXPECT_EQ(drawn(), (std::vector<int>{1, 9}));
    step(5);  // 0.1 s: swapped
    EXPECT_EQ(drawn(), (std::vector<int>{2, 9}));
    // The outgoing scene goes on ticking after it is hidden, up to 12 at the finish; the hook
    // stays silent until then.
    EXPECT_EQ(outTicks, 6);
    EXPECT_TRUE(hooked.empty());
    step(6);  // 0.2 s: finished
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_EQ(drawn(), (std::vector<int>{2}));
    EXPECT_EQ((std::vector<Scene*>{in, out}), hooked);
    // After one more frame the transition, its mask and the outgoing scene are freed, and the tick
    // count has not moved.
    step(1);
    EXPECT_EQ(Node::liveCount(), 2);  // only the incoming scene and its layer are left
    EXPECT_EQ(outTicks, 12);
}

TEST_F(TransitionTest, PlainTransitionSwapsAfterItsDurationAndInputWaits) {
    director()->runWithScene(colouredScene(1));
    Scene* in = colouredScene(2);
    int began = 0;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        return true;
    };
    in->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, in);
    director()->replaceScene(Transition::create(0.5f, in));
    step(1);
    director()->touchBegan(5, 5);
    director()->touchEnded(5, 5);
    // This reaches frame 29 of 30, the last one in which the transition is still in charge.
    step(28);
    EXPECT_EQ(began, 0);
    EXPECT_NE(director()->getRunningScene(), in);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), in);
    director()->touchBegan(5, 5);
    step(1);
    // One and not two: the touch made during the transition was dropped, not kept for later.
    EXPECT_EQ(began, 1);
}

TEST_F(TransitionTest, ReplacingTheSceneDuringATransitionEndsBothScenes) {
    director()->runWithScene(colouredScene(1));
    Scene* in = colouredScene(2);
    director()->replaceScene(Transition::create(1.0f, in));
    step(10);
    Scene* other = colouredScene(3);
    director()->replaceScene(other);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), other);
    // These two are the new scene and its layer; the transition and both scenes it joined are
    // gone.
    EXPECT_EQ(Node::liveCount(), 2);
    // Two seconds go well past the abandoned transition's end, which must not bring its own scene
    // back.
    step(120);
    EXPECT_EQ(director()->getRunningScene(), other);
}

}  // namespace
