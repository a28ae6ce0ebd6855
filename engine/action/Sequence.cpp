/*
 * Maps the progress of the whole onto one child at a time, using a table of cumulative end times.
 * A child is started only when its turn comes, and it is brought to 1.0 and stopped before the
 * next one starts, even if a single update passes several of them.
 */
#include "engine/action/Sequence.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        total += a->getDuration();
        // Pushed together with the action, so both lists share indexes even when null entries are
        // skipped.
        s->ends_.push_back(total);
    }
    s->setDurationExact(total);
    return autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the child under way needs stopping; earlier ones were stopped by update and later ones
    // have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const double time = t * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (t >= 1.0 || time >= end - kTimeTolerance) {
            a->update(1.0);
            if (!target_) return;  // the action stopped this sequence (e.g. stopAllActions)
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // For children of 1 s and 2 s, t = 0.5 is 1.5 s, so the second gets (1.5 - 1) / 2 = 0.25.
        a->update((time - begin) / (end - begin));
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}

}  // namespace engine
