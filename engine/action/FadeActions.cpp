/*
 * Fades opacity in a straight line from the value found at start to end_. FadeIn and FadeOut
 * merely fix end_ at 255 or 0 and share the rest.
 */
#include "engine/action/FadeActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(seconds);
    a->end_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    // Eased progress beyond 1 also lands here, so an overshoot shows as the end value.
    if (t >= 1.0) {
        target_->setOpacity(end_);
        return;
    }
    // From 255 to 0 at t = 0.5 this gives 127.5, rounded to 128.
    double v = std::round(start_ + (static_cast<double>(end_) - start_) * t);
    // Back-in easing can pass a negative t, which would take a fade up from 0 below zero.
    target_->setOpacity(static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v));
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), end_);
}

FadeIn* FadeIn::create(float seconds) {
    auto* a = new FadeIn();
    a->initWithDuration(seconds);
    a->end_ = 255;
    return autoreleased(a);
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeOut* FadeOut::create(float seconds) {
    auto* a = new FadeOut();
    a->initWithDuration(seconds);
    a->end_ = 0;
    return autoreleased(a);
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

}  // namespace engine
