/*
 * Drives a timed scene replacement by whole frames and checks the mask, the visibility of both
 * scenes and the running scene at its turning points. The fixture starts an outgoing scene, the
 * test hands the transition to the director, and the frame counts add up from there. At 60 frames
 * a second 0.2 s is 12 frames, so the swap falls on frame 6 and the end on frame 12.
 */
#include "Classes/RoundFadeTransition.h"

#include "GameTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Director;
using engine::RefPtr;
using engine::Scene;

class RoundFadeTransitionTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useResourcePack();
        out_ = Scene::create();
        in_ = Scene::create();
        Director::getInstance()->runWithScene(out_.get());
    }
    // Held by the fixture, so out_ can still be asked isRunning() after the director has gone on
    // to in_.
    RefPtr<Scene> out_, in_;
};

TEST_F(RoundFadeTransitionTest, SwapsAtHalfTimeAndLeavesNoMask) {
    RefPtr<RoundFadeTransition> t(RoundFadeTransition::create(0.2f, in_.get()));
    ASSERT_TRUE(t);
    Director::getInstance()->replaceScene(t.get());
    runFrames(1);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), t.get());
    auto* mask = dynamic_cast<engine::Sprite*>(t->getChildByTag(RoundFadeTransition::kMaskTag));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 2);
    EXPECT_EQ(mask->getFileName(), RoundFadeTransition::kMaskFile);
    EXPECT_FLOAT_EQ(mask->getPositionX(), 512);
    EXPECT_FLOAT_EQ(mask->getPositionY(), 384);
    // The mask shrinks from 17 over the first half; the incoming scene is hidden meanwhile.
    EXPECT_LT(mask->getScale(), 17.0f);
    EXPECT_GT(mask->getScale(), 1.0f);
    EXPECT_FALSE(in_->isVisible());
    EXPECT_TRUE(out_->isVisible());

    runFrames(4);  // 5 frames: just before 0.1 s
    EXPECT_FALSE(in_->isVisible());
    EXPECT_TRUE(out_->isVisible());
    runFrames(1);  // 0.1 s: the hole is smallest and the scenes swap
    EXPECT_FLOAT_EQ(mask->getScale(), 1.0f);
    EXPECT_TRUE(in_->isVisible());
    EXPECT_FALSE(out_->isVisible());

    // 1 + 4 + 1 + 5 = 11 of the 12 frames, so the transition itself must still be the running
    // scene.
    runFrames(5);  // 11 frames: still growing
    EXPECT_EQ(Director::getInstance()->getRunningScene(), t.get());
    runFrames(1);  // 0.2 s
    EXPECT_EQ(Director::getInstance()->getRunningScene(), in_.get());
    EXPECT_TRUE(in_->isVisible());
    // t keeps the finished transition alive, which is why its children can still be searched here.
    EXPECT_EQ(t->getChildByTag(RoundFadeTransition::kMaskTag), nullptr);
    EXPECT_FALSE(out_->isRunning());
}

TEST_F(RoundFadeTransitionTest, NeedsAnIncomingScene) {
    EXPECT_EQ(RoundFadeTransition::create(1.0f, nullptr), nullptr);
}

}  // namespace
