/*
 * Runs actions on a node at 60 frames a second and checks when they end and what values they
 * leave. The fixture puts one new node in a running scene; a test gives it actions, steps a
 * counted number of frames and compares the node's state, often with exact equality. Nothing
 * changes until a step, so durations are tested as frame counts: seconds times 60. The back-easing
 * test differs: it calls the curves directly, with no node or frame.
 */
#include "engine/action/Actions.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class ActionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

// make is called only when its case runs, so the action is built just before the node gets it.
// frames is the duration times 60.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    int frames;  // at 60 fps
    std::function<bool(const Node*)> atEnd;
};

// Each action lands exactly on its end value in the frame that completes it, not one earlier.
TEST_F(ActionTest, EveryActionEndsExactlyOnItsEndValueInTheRightFrame) {
    const std::vector<EndCase> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100.3f, -50.7f});
         },
         30, [](const Node* n) { return n->getPosition() == Vec2(100.3f, -50.7f); }},
        {"MoveBy",
         [] {
             // Relative to the start at (3, 3) set below: 3 + 10 = 13 and 3 - 10 = -7.
             return MoveBy::create(1.0f, {10, -10});
         },
         60, [](const Node* n) { return n->getPosition() == Vec2(13, -7); }},
        {"ScaleTo", [] { return ScaleTo::create(0.2f, 1.2f); }, 12,
         [](const Node* n) { return n->getScaleX() == 1.2f && n->getScaleY() == 1.2f; }},
        {"ScaleToXY", [] { return ScaleTo::create(0.7f, 0.8f, 1.3f); }, 42,
         [](const Node* n) { return n->getScaleX() == 0.8f && n->getScaleY() == 1.3f; }},
        {"RotateTo", [] { return RotateTo::create(1.0f, -5.0f); }, 60,
         [](const Node* n) { return n->getRotation() == -5.0f; }},
        {"JumpBy",
         [] {
             // One jump with no travel, so the node comes back to its start at (3, 3). On frame 29
             // it is still in the air, so the early check can tell.
             return JumpBy::create(0.5f, {0, 0}, -20, 1);
         },
         30, [](const Node* n) { return n->getPosition() == Vec2(3, 3); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, 30,
         [](const Node* n) { return n->getOpacity() == 0; }},
        {"FadeTo", [] { return FadeTo::create(0.3f, 77); }, 18,
         [](const Node* n) { return n->getOpacity() == 77; }},
        {"EaseBackOut",
         [] {
             return EaseBackOut::create(MoveTo::create(0.7f, {502, 574}));
         },
         42, [](const Node* n) { return n->getPosition() == Vec2(502, 574); }},
        {"EaseBackIn", [] { return EaseBackIn::create(ScaleTo::create(0.5f, 2.0f)); }, 30,
         [](const Node* n) { return n->getScale() == 2.0f; }},
        {"Spawn", [] { return Spawn::create(FadeOut::create(0.5f), ScaleTo::create(0.25f, 1.3f)); },
         30, [](const Node* n) { return n->getOpacity() == 0 && n->getScale() == 1.3f; }},
        {"Repeat",
         [] {
             // Two passes of 0.2 + 0.2 s make 0.8 s, or 48 frames. Scale X is back at 1.0 after
             // the first pass too, so the check at frame 47 shows that a second one ran.
             return Repeat::create(Sequence::create(ScaleTo::create(0.2f, 0.8f, 1.0f),
                                                    ScaleTo::create(0.2f, 1.0f, 1.0f)),
                                   2);
         },
         48, [](const Node* n) { return n->getScaleX() == 1.0f; }},
        {"DelayThenMove",
         [] {
             // 1.5 + 0.7 = 2.2 s, or 132 frames: no frame is lost between the delay and the move.
             return Sequence::create(DelayTime::create(1.5f), MoveTo::create(0.7f, {502, 574}));
         },
         132, [](const Node* n) { return n->getPosition() == Vec2(502, 574); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One node serves all the cases, so what the last one changed is put back. MoveBy and
        // JumpBy need this very position for their expected values.
        node_->setPosition(3, 3);
        node_->setScale(1);
        node_->setRotation(0);
        node_->setOpacity(255);
        node_->runAction(c.make());
        // Stops one frame short: a 30-frame action must be unfinished and still counted after 29
        // steps, then done and gone after the 30th.
        step(c.frames - 1);
        EXPECT_FALSE(c.atEnd(node_)) << "ended a frame early";
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
        step(1);
        EXPECT_TRUE(c.atEnd(node_));
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, MarkerPopOfNineScalesLasts468FramesAndEndsOnTheMeanScale) {
    // Pairs of seconds and a factor of the mean scale. The times add up to 7.8 s, which is 468
    // frames.
    const float steps[][2] = {{0.2f, 1.2f},  {0.6f, 0.8f},  {0.7f, 1.15f},
                              {0.8f, 0.85f}, {0.9f, 1.1f},  {1.0f, 0.9f},
                              {1.1f, 1.05f}, {1.2f, 0.95f}, {1.3f, 1.0f}};
    const float mean = 0.75f;
    std::vector<FiniteTimeAction*> seq;
    for (auto& s : steps) seq.push_back(ScaleTo::create(s[0], s[1] * mean));
    node_->setScale(0);
    node_->runAction(Sequence::createWithVector(seq));
    step(12);
    EXPECT_EQ(node_->getScale(), 1.2f * mean);  // the first step ends exactly on its value
    step(467 - 12);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node_->getScaleX(), mean);
    EXPECT_EQ(node_->getScaleY(), mean);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroLengthActionsAndSequencesOfInstantsCompleteInTheirFirstStep) {
    std::string log;
    node_->runAction(EaseBackIn::create(ScaleTo::create(0.0f, 0.0f)));
    node_->runAction(MoveTo::create(0.0f, {7, 8}));
    node_->runAction(Sequence::create(CallFunc::create([&] { log += "a"; }),
                                      CallFunc::create([&] { log += "b"; }), Hide::create(),
                                      CallFunc::create([&] { log += "c"; })));
    EXPECT_EQ(log, "");  // nothing before the first frame
    step(1);
    EXPECT_EQ(node_->getScale(), 0.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(7, 8));
    EXPECT_EQ(log, "abc");
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ButtonPopScalesToZeroAtOnceThenBacksOutToTheMeanScale) {
    node_->setScale(1);
    // The zero-length shrink uses up no frame, so the back-out begins within the first step. The
    // whole pop takes 30 frames: that step and the 29 in the loop.
    node_->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(0.0f, 0.0f)),
                                      EaseBackOut::create(ScaleTo::create(0.5f, 0.9f))));
    step(1);
    EXPECT_GT(node_->getScale(), 0.0f);  // first frame: already 1/30 into the back-out
    float peak = 0;
    for (int i = 0; i < 29; ++i) {
        step(1);
        peak = std::max(peak, node_->getScale());
    }
    EXPECT_GT(peak, 0.9f);  // overshoots
    EXPECT_EQ(node_->getScale(), 0.9f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallInSequenceFiresInTheFrameItsDelayEnds) {
    int firedAt = 0;
    // The callback runs before its own frame is counted, hence the + 1: 2.0 s is frame 120, while
    // the counter still reads 119. A second firing within the 200 frames would overwrite firedAt
    // and fail the check.
    node_->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([&] {
                                          firedAt = int(director()->getTotalFrames()) + 1;
                                      })));
    step(200);
    EXPECT_EQ(firedAt, 120);
}

TEST_F(ActionTest, BackEasingCurve) {
    // These actions go to no node, so the RefPtrs hold them. The inner delay is only there to be
    // wrapped.
    RefPtr<EaseBackIn> in(EaseBackIn::create(DelayTime::create(1)));
    RefPtr<EaseBackOut> out(EaseBackOut::create(DelayTime::create(1)));
    EXPECT_EQ(in->ease(0), 0.0);
    EXPECT_EQ(in->ease(1), 1.0);
    EXPECT_EQ(out->ease(0), 0.0);
    EXPECT_EQ(out->ease(1), 1.0);
    // At the midpoint the usual back curve, t * t * (2.70158 * t - 1.70158), gives 0.25 * -0.35079
    // = -0.0876975. The out curve mirrors it: 1 minus that value.
    EXPECT_NEAR(in->ease(0.5), -0.0876975, 1e-7);
    EXPECT_NEAR(out->ease(0.5), 1.0876975, 1e-7);
    EXPECT_LT(in->ease(0.2), 0.0);  // dips before it goes
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythm) {
    int ticks = 0;
    node_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }))));
    // 100 s at one tick per six frames. Time lost or gained at each restart would add up over the
    // 1000 rounds and change the count.
    step(6000);
    EXPECT_EQ(ticks, 1000);
    // Sway: rotate to -5 then 5, one second each, over and over.
    node_->stopAllActions();
    node_->setRotation(0);
    node_->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(1.0f, -5), RotateTo::create(1.0f, 5))));
    // Three full sways take 6 s; the seventh second is the first half of the fourth, so it ends on
    // -5.
    step(60 * 7);
    EXPECT_EQ(node_->getRotation(), -5.0f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsStopAndStoppingFromInsideASequence) {
    Action* a = MoveBy::create(1.0f, {60, 0});
    a->setTag(7);
    node_->runAction(a);
    node_->runAction(ScaleTo::create(1.0f, 2.0f));
    EXPECT_EQ(node_->getActionByTag(7), a);
    // Half of the 60-unit move: x is near 30 when the move is stopped, and must still be there
    // after the next 30 frames, in which the untagged scale finishes.
    step(30);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    step(30);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node_->getScale(), 2.0f);

    bool after = false;
    // The sequence is stopped from within its own step. The second callback would be due in the
    // same frame, so it must be dropped at once; the extra frame shows it does not come later.
    node_->runAction(Sequence::create(CallFunc::create([&] { node_->stopAllActions(); }),
                                      CallFunc::create([&] { after = true; })));
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATimeAndCloneMakesAFreshCopy) {
    Node* other = Node::create();
    scene_->addChild(other);
    Action* move = MoveTo::create(0.5f, {10, 0});
    node_->runAction(move);
    other->runAction(move);  // refused with a log line
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // The clone is taken while the original is on node_, yet it is free to run on another node.
    other->runAction(move->clone());
    step(30);
    EXPECT_EQ(node_->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getPosition(), Vec2(10, 0));
}

}  // namespace
