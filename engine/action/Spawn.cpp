/*
 * Starts all children together and gives each its own progress, worked out from the shared elapsed
 * time. Shorter children are finished and stopped early, and a flag per child keeps them from
 * being updated or stopped again.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    double longest = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->setDurationExact(longest);
    return autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // The size check covers a stop before the first start, when finished_ is still empty.
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const double time = t * getDuration();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->getDuration();
        if (t >= 1.0 || time >= d - kTimeTolerance) {
            finished_[i] = true;
            a->update(1.0);
            if (!target_) return;  // stopped from inside
            a->stop();
        } else {
            // With children of 1 s and 4 s, t = 0.5 is 2 s: the first has finished and the second
            // gets 2 / 4 = 0.5.
            a->update(time / d);
            if (!target_) return;
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}

}  // namespace engine
