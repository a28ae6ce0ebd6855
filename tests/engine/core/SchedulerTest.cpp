/*
 * Pins down the scheduler's timing to the exact frame, mostly through a running scene stepped at
 * 1/60 s and in two tests through a scheduler updated directly. Expected frame numbers follow from
 * delay times 60, rounded up, so rounding drift shows up as a wrong count. Other cases change
 * timers while they are paused, cancelled or firing, and check that order and counts survive.
 */
#include "engine/core/Scheduler.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tests/engine/core/EngineTestFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;

namespace {

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, TenthOfASecondTickFiresExactlyThousandTimesInHundredSeconds) {
    // Both the runner's exact double step and a host's float step must keep the count.
    for (double dt : {kFrame, static_cast<double>(1.0f / 60.0f)}) {
        // 6000 frames are 100 s, or 1000 intervals. 0.1f is slightly more than 0.1, so a thousand
        // of them come to about 100.0000015 s; comparing a plain sum of frame times with that
        // would lose the last tick and give 999.
        Scene* scene = runScene();
        int ticks = 0;
        scene->schedule([&](float) { ++ticks; }, 0.1f, "tick");
        step(6000, dt);
        EXPECT_EQ(ticks, 1000) << "dt " << dt;
        // The timer's lambda refers to this iteration's ticks, so the scene and its timer must go
        // before the next iteration starts.
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(SchedulerTest, RepeatingCallbackFirstFiresOneIntervalAfterScheduling) {
    Scene* scene = runScene();
    std::vector<uint64_t> frames;
    // getTotalFrames does not yet include the frame being run, so adding 1 numbers frames from 1.
    // An interval of 2 s is 120 frames.
    scene->schedule([&](float) { frames.push_back(director()->getTotalFrames() + 1); }, 2.0f,
                    "sway");
    step(360);
    EXPECT_EQ(frames, (std::vector<uint64_t>{120, 240, 360}));
}

TEST_F(SchedulerTest, OneShotFiresInFirstFrameWhoseEndReachesDueTime) {
    struct Case {
        float delay;
        int frame;
    };
    // 2.2 s is 132 frames exactly; 0.5 s is 30 frames; 0.51 s needs 31 frames.
    for (Case c : {Case{2.2f, 132}, Case{0.5f, 30}, Case{0.51f, 31}, Case{0.0f, 1}}) {
        // Each case starts on a fresh director, so its frame numbers begin again at 1. 0.51 s is
        // 30.6 frames and so fires in the 31st; a zero delay still waits for the first frame.
        Scene* scene = runScene();
        int firedAt = 0, count = 0;
        scene->scheduleOnce(
            [&](float) {
                firedAt = int(director()->getTotalFrames()) + 1;
                ++count;
            },
            c.delay, "once");
        step(200);
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
        EXPECT_EQ(count, 1);
        EXPECT_FALSE(scene->isScheduled("once"));
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(SchedulerTest, DelayAndRepeatCount) {
    Scene* scene = runScene();
    std::vector<int> frames;
    // First after 0.5 s, then 2 more every 0.25 s.
    scene->schedule([&](float) { frames.push_back(int(director()->getTotalFrames()) + 1); }, 0.25f,
                    2, 0.5f, "r");
    step(120);
    EXPECT_EQ(frames, (std::vector<int>{30, 45, 60}));
}

TEST_F(SchedulerTest, SeveralIntervalsInOneFrameFireOnceEach) {
    Scene* scene = runScene();
    int ticks = 0;
    float total = 0;
    scene->schedule(
        [&](float dt) {
            ++ticks;
            total += dt;
        },
        0.1f, "tick");
    // 0.35 s holds three whole intervals, and each call receives the 0.1 s interval, not the frame
    // time, hence a total of 0.3. The 0.05 s left over is kept, so another 0.05 s completes the
    // fourth.
    step(1, 0.35);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(total, 0.3f, 1e-6);
    step(1, 0.05);
    EXPECT_EQ(ticks, 4);
}

TEST_F(SchedulerTest, ZeroIntervalRunsOncePerFrameWithFrameTime) {
    Scene* scene = runScene();
    std::vector<float> dts;
    scene->schedule([&](float dt) { dts.push_back(dt); }, "everyFrame");
    step(3);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_FLOAT_EQ(dts[2], float(kFrame));
}

TEST_F(SchedulerTest, PausedTargetClockStandsStill) {
    Scene* scene = runScene();
    int ticks = 0;
    scene->scheduleOnce([&](float) { ++ticks; }, 1.0f, "once");
    // 30 frames use up half of the delay. The 600 paused frames count for nothing, so the timer
    // needs exactly 30 more after the resume.
    step(30);
    scene->pause();
    step(600);
    EXPECT_EQ(ticks, 0);
    scene->resume();
    step(29);
    EXPECT_EQ(ticks, 0);
    step(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, UnscheduleOneAndAllAndRescheduleRestarts) {
    Scene* scene = runScene();
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; }, 0.1f, "a");
    scene->schedule([&](float) { ++b; }, 0.1f, "b");
    step(6);
    scene->unschedule("a");
    step(6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Same key again: replaces the old timer and starts counting from now.
    step(3);
    // This is after frame 15. The old timer would have fired in frame 18, the new one is due in
    // frame 21, so no call by frame 20 proves the old one is gone.
    scene->schedule([&](float) { ++b; }, 0.1f, "b");
    step(5);
    EXPECT_EQ(b, 2);
    step(1);
    EXPECT_EQ(b, 3);
    scene->unscheduleAllCallbacks();
    step(60);
    EXPECT_EQ(b, 3);
}

// Many targets, most of their timers cancelled (so the lists are compacted under way),
// some paused before anything was scheduled: the rest fire in the order scheduled, the
// count is right, and a target forgotten by unscheduleAllForTarget keeps no pause.
TEST_F(SchedulerTest, ManyTargetsKeepOrderPauseAndCountThroughCancels) {
    struct Target : Ref {};
    RefPtr<Scheduler> s(Scheduler::create());
    std::vector<std::unique_ptr<Target>> targets;
    for (int i = 0; i < 300; ++i) targets.push_back(std::make_unique<Target>());
    // The pause is recorded against a target that has no timers yet and must hold for those added
    // later, even though schedule is passed false for paused.
    for (int i = 0; i < 300; i += 10) s->pauseTarget(targets[i].get());
    std::vector<int> fired;
    for (int i = 0; i < 300; ++i) {
        s->schedule([&fired, i](float) { fired.push_back(i); }, targets[i].get(), 0, 0, 0, false,
                    "once");
    }
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) s->unschedule("once", targets[i].get());
    // Cancelling all but the multiples of 3 leaves 100 timers. Ten of those targets (0, 30, ...
    // 270) are paused, so the first update fires 90 and leaves 10.
    EXPECT_EQ(s->timerCount(), 100u);
    s->update(kFrame);
    std::vector<int> expected;
    for (int i = 0; i < 300; i += 3)
        if (i % 10 != 0) expected.push_back(i);
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(s->timerCount(), 10u);  // the paused ones wait
    EXPECT_TRUE(s->isScheduled("once", targets[30].get()));
    EXPECT_TRUE(s->isTargetPaused(targets[10].get()));
    // Target 10 has no timer left, since 10 is not a multiple of 3, yet the call must still clear
    // its pause.
    s->unscheduleAllForTarget(targets[10].get());
    EXPECT_FALSE(s->isTargetPaused(targets[10].get()));
    for (int i = 0; i < 300; i += 10) s->resumeTarget(targets[i].get());
    fired.clear();
    s->update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270}));
    EXPECT_EQ(s->timerCount(), 0u);
}

TEST_F(SchedulerTest, CallbacksMayCancelOrRescheduleThemselvesAndOthers) {
    Scene* scene = runScene();
    std::vector<std::string> log;
    scene->schedule(
        [&](float) {
            log.push_back("a");
            // The callback goes on using its captures after cancelling its own timer, so the
            // scheduler must keep the function alive until it returns.
            scene->unschedule("a");
            scene->unschedule("b");  // due in this same frame: must not run
            scene->scheduleOnce([&](float) { log.push_back("c"); }, 0.0f, "c");
        },
        0.1f, "a");
    scene->schedule([&](float) { log.push_back("b"); }, 0.1f, "b");
    step(6);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    step(1);  // a timer made during a frame starts with the next one
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInOrderAdded) {
    RefPtr<Scheduler> s(Scheduler::create());
    std::string order;
    // A null target is accepted. This entry and the next share priority 0 and so run in the order
    // added; -5 runs before both although it is added last.
    s->scheduleUpdate([&](float) { order += "b"; }, nullptr, 0, false);
    Scene* t1 = Scene::create();
    Scene* t2 = Scene::create();
    s->scheduleUpdate([&](float) { order += "c"; }, t1, 0, false);
    s->scheduleUpdate([&](float) { order += "a"; }, t2, -5, false);
    s->update(kFrame);
    EXPECT_EQ(order, "abc");
    // The lambdas refer to order, which is destroyed before s because it is declared later, so
    // they are dropped while it still exists.
    s->unscheduleAll();
}

}  // namespace
