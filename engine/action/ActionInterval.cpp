/*
 * Turns frame times into progress: step() adds up elapsed time and hands the clamped fraction to
 * update(), which subclasses override.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void ActionInterval::step(double dt) {
    stepped_ = true;
    elapsed_ += dt;  // may be slightly negative when RepeatForever carries time over
    const double d = getDuration();
    double t =
        (d <= 0 || elapsed_ >= d - kTimeTolerance) ? 1.0 : std::clamp(elapsed_ / d, 0.0, 1.0);
    update(t);
}

bool ActionInterval::isDone() const {
    // Without stepped_, a zero-length action would count as done before any step had applied its
    // end value.
    return stepped_ && elapsed_ >= getDuration() - kTimeTolerance;
}

DelayTime* DelayTime::create(float seconds) {
    auto* a = new DelayTime();
    a->initWithDuration(seconds);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

}  // namespace engine
