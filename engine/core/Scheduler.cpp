#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace engine {

struct Scheduler::Entry {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    int priority = 0;        // updates only
    double interval = 0.0;   // timers only; below kTimeTolerance means every frame
    unsigned remaining = 0;  // firings left after the next one, or kRepeatForever
    double clock = 0.0;      // seconds this timer has run (paused time excluded)
    double due = 0.0;        // clock value of the next firing
    double lastFire = 0.0;   // clock value of the previous firing (0 = when scheduled)
    bool paused = false;
    bool cancelled = false;
};

namespace {

template <typename Vec, typename Pred>
void cancelIf(Vec& entries, Pred pred) {
    for (auto& e : entries) {
        if (pred(*e)) e->cancelled = true;
    }
    std::erase_if(entries, [](const auto& e) { return e->cancelled; });
}

}  // namespace

Scheduler* Scheduler::create() {
    return autoreleased(new Scheduler);
}

Scheduler::~Scheduler() {
    for (auto& e : updates_) e->cancelled = true;
    for (auto& e : timers_) e->cancelled = true;
}

void Scheduler::schedule(Callback callback, Ref* target, double interval, unsigned repeat,
                         double delay, bool paused, const std::string& key) {
    unschedule(key, target);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->key = key;
    e->interval = interval < 0 ? 0 : interval;
    e->remaining = repeat;
    e->due = delay > 0 ? delay : e->interval;
    e->paused = paused || isTargetPaused(target);
    timers_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    cancelIf(timers_, [&](const Entry& e) { return e.target == target && e.key == key; });
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const EntryPtr& e) { return e->target == target && e->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    unscheduleUpdate(target);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->priority = priority;
    e->paused = paused || isTargetPaused(target);
    // After every entry of the same or lower priority: equal priorities keep their order.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const EntryPtr& x) { return p < x->priority; });
    updates_.insert(at, std::move(e));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    cancelIf(updates_, [&](const Entry& e) { return e.target == target; });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    unscheduleUpdate(target);
    cancelIf(timers_, [&](const Entry& e) { return e.target == target; });
    // The address may be reused by a new object, which must not inherit the pause.
    std::erase(pausedTargets_, target);
}

void Scheduler::unscheduleAll() {
    cancelIf(updates_, [](const Entry&) { return true; });
    cancelIf(timers_, [](const Entry&) { return true; });
    pausedTargets_.clear();
}

void Scheduler::pauseTarget(const Ref* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto& e : updates_)
        if (e->target == target) e->paused = true;
    for (auto& e : timers_)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    std::erase(pausedTargets_, target);
    for (auto& e : updates_)
        if (e->target == target) e->paused = false;
    for (auto& e : timers_)
        if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

std::size_t Scheduler::timerCount() const {
    return timers_.size();
}

void Scheduler::fire(Entry& e, float dt) {
    // Keeps the target alive if the callback removes it from the tree.
    RefPtr<Ref> keep(e.target);
    // Called in place: update()'s snapshot keeps the entry alive even if the callback
    // unschedules or reschedules its own key (which makes a new entry; a callback is
    // never reassigned).
    e.callback(dt);
}

void Scheduler::update(double dt) {
    if (dt < 0) dt = 0;
    // Snapshots: entries added during this call start next frame; cancelled ones are skipped.
    std::vector<EntryPtr> updates = updates_;
    for (auto& e : updates) {
        if (!e->cancelled && !e->paused) fire(*e, static_cast<float>(dt));
    }

    std::vector<EntryPtr> timers = timers_;
    for (auto& ep : timers) {
        Entry& e = *ep;
        if (e.cancelled || e.paused) continue;
        e.clock += dt;
        const bool everyFrame = e.interval < kTimeTolerance;
        while (!e.cancelled && !e.paused && e.clock >= e.due - kTimeTolerance) {
            double since = everyFrame ? dt : e.due - e.lastFire;
            e.lastFire = e.due;
            const bool last = e.remaining == 0;
            if (!last && e.remaining != kRepeatForever) --e.remaining;
            if (last) {
                // Leaves the list before the call, so the callback sees it as no longer scheduled.
                e.cancelled = true;
                std::erase(timers_, ep);
            }
            e.due += e.interval;
            fire(e, static_cast<float>(since));
            if (last) break;
            if (everyFrame) {
                e.due = e.clock + kTimeTolerance;  // once per frame, however small the interval
                break;
            }
        }
    }
}

}  // namespace engine
