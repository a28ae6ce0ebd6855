// The screen layers' shared base: the tap and key switches, the design scale,
// the button pop and the button click.
#include "Classes/GameLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

using namespace gametest;

namespace {

// Counts the handler calls that the base layer lets through, so a count that stays at zero means
// that the input was held back before reaching the handler.
class CountingLayer : public GameLayer {
  public:
    int began = 0, moved = 0, ended = 0, keys = 0;
    const char* gameClassName() const override { return "CountingLayer"; }

  protected:
    void onTapBegan(engine::Touch*, engine::Event*) override { ++began; }
    void onTapMoved(engine::Touch*, engine::Event*) override { ++moved; }
    void onTapEnded(engine::Touch*, engine::Event*) override { ++ended; }
    void onKeyReleased(engine::KeyCode, engine::Event*) override { ++keys; }
};

class GameLayerTest : public GameTest {
  protected:
    // Puts a new layer into a scene and runs it, so that input given to the director can reach the
    // layer.
    CountingLayer* run() {
        engine::Scene* scene = engine::Scene::create();
        CountingLayer* layer = engine::createNode<CountingLayer>();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return layer;
    }
    // Queues one whole touch and one press and release of the back key, then runs the single frame
    // that delivers them all. Until that frame the counters don't move.
    static void touchAndKey() {
        engine::Director* d = engine::Director::getInstance();
        d->touchBegan(100, 100);
        d->touchMoved(110, 100);
        d->touchEnded(120, 100);
        d->keyPressed(engine::KeyCode::Back);
        d->keyReleased(engine::KeyCode::Back);
        runFrames(1);
    }
};

TEST_F(GameLayerTest, SwitchesStartOffAndGateTheLayersOwnHandlers) {
    CountingLayer* layer = run();
    EXPECT_FALSE(layer->isTapSwitchOn());
    EXPECT_FALSE(layer->isKeySwitchOn());
    touchAndKey();
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(layer->began + layer->moved + layer->ended + layer->keys, 0);
    // The listener stays registered with the switch off: the switch filters what the handlers get
    // and doesn't remove the listener.
    EXPECT_TRUE(layer->getTouchListener()->isRegistered());

    layer->setTapSwitch(true);
    touchAndKey();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->moved, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(layer->keys, 0);

    layer->setKeySwitch(true);
    touchAndKey();
    // Counts add up over the three rounds. The first two left keys at 0 because the key switch was
    // off, so this 1 belongs to the last round alone.
    EXPECT_EQ(layer->keys, 1) << "one key release, the press is not handled";
}

TEST_F(GameLayerTest, ATouchIsClaimedEvenWithTheSwitchOff) {
    CountingLayer* layer = run();
    engine::Director::getInstance()->touchBegan(100, 100);
    runFrames(1);
    EXPECT_TRUE(layer->getTouchListener()->hasClaimed(0));
    // Switched on before the touch ends: its end comes back to this layer.
    layer->setTapSwitch(true);
    engine::Director::getInstance()->touchEnded(100, 100);
    runFrames(1);
    // The switch is consulted at each phase, not remembered from the start of the touch: the
    // beginning was dropped while it was off, yet the end is delivered.
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->ended, 1);
}

TEST_F(GameLayerTest, APausedLayerHearsKeysButNoTouches) {
    CountingLayer* layer = run();
    layer->setTapSwitch(true);
    layer->setKeySwitch(true);
    layer->pause();
    touchAndKey();
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->keys, 1);
    // The switches aren't set again, so the touch that arrives after this also shows that pausing
    // left them on.
    layer->resume();
    touchAndKey();
    EXPECT_EQ(layer->began, 1);
}

TEST_F(GameLayerTest, DumpsItsSwitches) {
    CountingLayer* layer = run();
    layer->setKeySwitch(true);
    engine::Node::DumpFields state;
    layer->describeState(state);
    ASSERT_EQ(state.size(), 2u);
    // The order of the entries is part of the check, and the two switches hold different values so
    // that a mix-up would show.
    EXPECT_EQ(state[0], (std::pair<std::string, engine::Value>{"tapSwitch", false}));
    EXPECT_EQ(state[1], (std::pair<std::string, engine::Value>{"keySwitch", true}));
}

TEST_F(GameLayerTest, DesignScaleFromTheWindow) {
    struct Case {
        float w, h, sx, sy;
    };
    // The longer side is measured against 1024 and the shorter against 768, so 1536x2048 gives
    // 1536/768 = 2 and 2048/1024 = 2. A square window has no shorter side and uses 1024 for both,
    // 800/1024 = 0.78125. For 1024x600 the mean is (1 + 0.78125) / 2 = 0.890625.
    for (const Case& c : {Case{1024, 768, 1, 1}, Case{2048, 1536, 2, 2},
                          Case{1024, 600, 1, 600.0f / 768}, Case{768, 1024, 1, 1},
                          Case{1536, 2048, 2, 2}, Case{800, 800, 800.0f / 1024, 800.0f / 1024}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::Director::getInstance()->setDesignResolutionSize(
            c.w, c.h, engine::ResolutionPolicy::ExactFit);
        EXPECT_FLOAT_EQ(GameLayer::designScaleX(), c.sx);
        EXPECT_FLOAT_EQ(GameLayer::designScaleY(), c.sy);
        EXPECT_FLOAT_EQ(GameLayer::meanScale(), (c.sx + c.sy) / 2);
    }
}

TEST_F(GameLayerTest, ButtonPopAndClick) {
    CountingLayer* layer = run();
    engine::Node* button = engine::Node::create();
    layer->addChild(button);
    button->setScale(1.0f);
    // The checks sample the animation after 1, 16 and 46 frames in total, about 0.02, 0.27 and
    // 0.77 seconds. The middle one sets only a lower bound, since the scale may be above 1 at that
    // moment.
    GameLayer::buttonPop(button);
    runFrames(1);
    EXPECT_LT(button->getScale(), 0.2f) << "gone at once, then growing back";
    runFrames(15);
    EXPECT_GT(button->getScale(), 0.9f) << "back-out overshoots before it settles";
    runFrames(30);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The pop must also end, leaving no action on the button that could go on changing its scale.
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);

    GameLayer::buttonClick();
    const auto& effects = engine::AudioEngine::getInstance().effects();
    // Exactly one effect since the fixture started the engine, so the pop above made no sound of
    // its own.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "Other button.mp3");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_FLOAT_EQ(effects[0].gain, 1.0f);
}

}  // namespace
