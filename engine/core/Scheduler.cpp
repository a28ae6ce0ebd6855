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

Scheduler* Scheduler::create() {
    return autoreleased(new Scheduler);
}

Scheduler::~Scheduler() {
    for (auto& e : updates_) e->cancelled = true;
    for (auto& e : timers_) e->cancelled = true;
}

void Scheduler::cancelTimer(TargetState& state, std::size_t index) {
    state.timers[index]->cancelled = true;
    state.timers[index] = std::move(state.timers.back());  // a target's timers have no order
    state.timers.pop_back();
    ++cancelledTimers_;
}

void Scheduler::cancelUpdate(TargetState& state) {
    if (!state.update) return;
    state.update->cancelled = true;
    state.update.reset();
    ++cancelledUpdates_;
}

// A target with nothing scheduled and no pause is forgotten: its address may be reused.
void Scheduler::forgetIfIdle(const Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && !it->second.paused && it->second.timers.empty() &&
        !it->second.update) {
        targets_.erase(it);
    }
    compact();
}

// Cancelled entries leave the lists once they are half of them: amortised O(1) a cancel.
void Scheduler::compact() {
    auto cancelled = [](const EntryPtr& e) { return e->cancelled; };
    if (cancelledTimers_ > 16 && cancelledTimers_ * 2 > timers_.size()) {
        std::erase_if(timers_, cancelled);
        cancelledTimers_ = 0;
    }
    if (cancelledUpdates_ > 16 && cancelledUpdates_ * 2 > updates_.size()) {
        std::erase_if(updates_, cancelled);
        cancelledUpdates_ = 0;
    }
}

void Scheduler::schedule(Callback callback, Ref* target, double interval, unsigned repeat,
                         double delay, bool paused, const std::string& key) {
    TargetState& state = targets_[target];
    for (std::size_t i = 0; i < state.timers.size(); ++i) {
        if (state.timers[i]->key == key) {
            cancelTimer(state, i);
            break;
        }
    }
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->key = key;
    e->interval = interval < 0 ? 0 : interval;
    e->remaining = repeat;
    e->due = delay > 0 ? delay : e->interval;
    e->paused = paused || state.paused;
    state.timers.push_back(e);
    timers_.push_back(std::move(e));
    compact();
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& timers = it->second.timers;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        if (timers[i]->key == key) {
            cancelTimer(it->second, i);
            break;
        }
    }
    forgetIfIdle(target);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const EntryPtr& e) { return e->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    TargetState& state = targets_[target];
    cancelUpdate(state);
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    e->target = target;
    e->priority = priority;
    e->paused = paused || state.paused;
    state.update = e;
    // After every entry of the same or lower priority: equal priorities keep their order
    // (the common case, one priority for all, appends).
    if (updates_.empty() || updates_.back()->priority <= priority) {
        updates_.push_back(std::move(e));
    } else {
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const EntryPtr& x) { return p < x->priority; });
        updates_.insert(at, std::move(e));
    }
    compact();
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    cancelUpdate(it->second);
    forgetIfIdle(target);
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    cancelUpdate(it->second);
    while (!it->second.timers.empty()) cancelTimer(it->second, it->second.timers.size() - 1);
    // The address may be reused by a new object, which must not inherit the pause.
    targets_.erase(it);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : updates_) e->cancelled = true;
    for (auto& e : timers_) e->cancelled = true;
    updates_.clear();
    timers_.clear();
    cancelledUpdates_ = cancelledTimers_ = 0;
    targets_.clear();
}

void Scheduler::pauseTarget(const Ref* target) {
    TargetState& state = targets_[target];
    state.paused = true;
    if (state.update) state.update->paused = true;
    for (auto& e : state.timers) e->paused = true;
}

void Scheduler::resumeTarget(const Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    TargetState& state = it->second;
    state.paused = false;
    if (state.update) state.update->paused = false;
    for (auto& e : state.timers) e->paused = false;
    forgetIfIdle(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

std::size_t Scheduler::timerCount() const {
    return timers_.size() - cancelledTimers_;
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
                // Leaves the target before the call, so the callback sees it as no longer
                // scheduled; the frame's list lets go of it with the next batch.
                auto& state = targets_[e.target];
                for (std::size_t i = 0; i < state.timers.size(); ++i) {
                    if (state.timers[i] == ep) {
                        cancelTimer(state, i);
                        break;
                    }
                }
                forgetIfIdle(e.target);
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
