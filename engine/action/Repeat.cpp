/*
 * Plays an inner action over and over, either a fixed number of times or without end. The counted
 * form is driven by progress and works out from it which round is due; the endless form is driven
 * by elapsed time and restarts the inner action whenever it reports being done. Both pair each
 * restart with a stop of the round before.
 */
#include "engine/action/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::write("Repeat: no action to repeat", "engine");
        return nullptr;
    }
    auto* r = new Repeat();
    r->inner_ = action;
    r->times_ = times;
    r->setDurationExact(action->getDuration() * times);
    return autoreleased(r);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped by update, so it is not
    // stopped twice.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(double t) {
    const double d = inner_->getDuration();
    const double time = t * getDuration();
    // One call may finish several rounds. With a 2 s action repeated 3 times, t = 0.75 is 4.5 s:
    // two rounds end here and the third gets (4.5 - 4) / 2 = 0.25 below. At t >= 1.0 the rest
    // finish whatever the rounding.
    while (completed_ < times_ && (t >= 1.0 || time >= (completed_ + 1) * d - kTimeTolerance)) {
        inner_->update(1.0);
        if (!target_) return;  // stopped from inside
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_ && d > 0) inner_->update((time - completed_ * d) / d);
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        Log::write("RepeatForever: no action to repeat", "engine");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->inner_ = action;
    return autoreleased(r);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    inner_->step(dt);
    while (target_ && inner_->isDone()) {
        // Carry the time past the end into the next round, so rounds keep their rhythm.
        const double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // Without this break a zero-length action would be done again at once and the loop would
        // not end.
        if (inner_->getDuration() <= kTimeTolerance) break;  // zero-length: once per frame
        inner_->step(over);
    }
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

}  // namespace engine
