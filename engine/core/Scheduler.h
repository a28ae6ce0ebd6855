// Time-driven callbacks: per-frame updates and interval timers, grouped by
// target so that a node can pause, resume or cancel all of its own at once.
//
// Timing: every timer keeps its own clock in double precision and fires when
// that clock reaches the due time (minus kTimeTolerance, so float steps such
// as 1/60 do not lose a tick). The due time advances by exactly one interval
// per firing, so nothing drifts; if one frame covers several intervals, the
// timer fires once for each. A timer scheduled during a frame starts counting
// with the next frame. Engine thread only.
//
// Cost: scheduling, cancelling, pausing and asking about one target's callbacks take
// time in that target's own callbacks only (a hash lookup), never in how many others
// there are, so building a scene of 100,000 objects stays linear. Cancelled entries
// leave the frame's lists lazily, in batches.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Scheduler : public Ref {
  public:
    // Receives the time since the previous call (seconds).
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr double kTimeTolerance = 1e-6;  // seconds

    static Scheduler* create();
    ~Scheduler() override;

    // Interval timer under `key` for `target` (target may be null). First firing after `delay`
    // seconds when delay > 0, else after one `interval`; then every `interval` (0 = every frame).
    // `repeat` counts the firings after the first (0 = fire once, kRepeatForever = until
    // cancelled). Scheduling an existing key of the same target replaces it and restarts it.
    // The target is retained only while its callback runs; the owner must unschedule on death.
    void schedule(Callback callback, Ref* target, double interval, unsigned repeat, double delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Per-frame update for `target`, one per target; lower priority runs earlier, equal
    // priorities in the order they were added.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(const Ref* target);

    // Cancels every timer and the update of `target`.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // Paused targets keep their timers but their clocks stand still.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every clock by `dt` seconds and runs what is due: updates first (by priority),
    // then timers in the order they were scheduled.
    void update(double dt);

    std::size_t timerCount() const;

  private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;
    Scheduler() = default;
    void fire(Entry& e, float dt);

    // What one target has: found by address, so no operation walks every target.
    struct TargetState {
        std::vector<EntryPtr> timers;
        EntryPtr update;
        bool paused = false;
    };
    void cancelTimer(TargetState& state, std::size_t index);
    void cancelUpdate(TargetState& state);
    void forgetIfIdle(const Ref* target);
    void compact();

    std::vector<EntryPtr> updates_;  // by priority, cancelled entries among them
    std::vector<EntryPtr> timers_;   // in scheduling order, cancelled entries among them
    std::size_t cancelledUpdates_ = 0, cancelledTimers_ = 0;  // still in those lists
    std::unordered_map<const Ref*, TargetState> targets_;
};

}  // namespace engine
