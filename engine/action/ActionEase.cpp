/*
 * Drives an inner interval action along a reshaped time line. The wrapper's own clock yields
 * linear progress, ease() bends it, and the inner action is moved through update() alone, so the
 * wrapper never advances the inner clock.
 */
#include "engine/action/ActionEase.h"

namespace engine {
namespace {

constexpr double kOvershoot = 1.70158;

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    // On a null action the create() functions delete the half-built wrapper and return null.
    if (!action) return false;
    inner_ = action;
    setDurationExact(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(double t) {
    inner_->update(ease(t));
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* e = new EaseBackIn();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    return autoreleased(e);
}

double EaseBackIn::ease(double t) const {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088, which lies before the start
    // value.
    return t * t * ((kOvershoot + 1.0) * t - kOvershoot);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* e = new EaseBackOut();
    if (!e->initWithAction(action)) {
        delete e;
        return nullptr;
    }
    return autoreleased(e);
}

double EaseBackOut::ease(double t) const {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double u = t - 1.0;
    // Back-in mirrored through u = t - 1: at t = 0.5, u is -0.5 and the result is about 1.088.
    return u * u * ((kOvershoot + 1.0) * u + kOvershoot) + 1.0;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(static_cast<ActionInterval*>(inner_->clone()));
}

}  // namespace engine
