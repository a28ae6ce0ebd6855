/*
 * Moves a node by turning a progress value t, with 1.0 as the end, into a position. Starting an
 * action captures where the target stands, and each update computes the place afresh from that
 * start, so rounding does not build up and position changes made elsewhere during the run are
 * overwritten. Clones copy the settings, not the captured start.
 */
#include "engine/action/MoveActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

Vec2 lerp(Vec2 a, Vec2 delta, double t) {
    return {static_cast<float>(a.x + delta.x * t), static_cast<float>(a.y + delta.y * t)};
}

}  // namespace

MoveBy* MoveBy::create(float seconds, Vec2 delta) {
    auto* a = new MoveBy();
    a->initWithDuration(seconds);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(double t) {
    if (target_) target_->setPosition(t == 1.0 ? start_ + delta_ : lerp(start_, delta_, t));
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}

MoveTo* MoveTo::create(float seconds, Vec2 position) {
    auto* a = new MoveTo();
    a->initWithDuration(seconds);
    a->end_ = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call must come first because it fills start_. From (10, 0) to an end of (30, 0),
    // delta_ becomes (20, 0).
    delta_ = end_ - start_;
}

void MoveTo::update(double t) {
    if (!target_) return;
    // Exactly the point asked for, not start + (end - start), which may round differently.
    target_->setPosition(t == 1.0 ? end_ : lerp(start_, delta_, t));
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}

JumpBy* JumpBy::create(float seconds, Vec2 delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(seconds);
    a->delta_ = delta;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // Progress within the current hop: with 2 jumps, t = 0.75 gives 1.5, so frac is 0.5, the top
    // of the second hop.
    double frac = std::fmod(t * jumps_, 1.0);
    // Zero at both ends of a hop and exactly height_ in the middle, since 4 * 0.5 * 0.5 = 1.
    double hop = height_ * 4.0 * frac * (1.0 - frac);
    Vec2 p = lerp(start_, delta_, t);
    target_->setPosition(p.x, static_cast<float>(p.y + hop));
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), delta_, height_, jumps_);
}

}  // namespace engine
