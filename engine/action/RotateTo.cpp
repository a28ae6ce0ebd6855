/*
 * Turns a node by interpolating from the angle it has at the start.
 */
#include "engine/action/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(seconds);
    a->end_ = degrees;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The short way round: the turn is brought into [-180, 180].
    diff_ = std::fmod(end_ - start_, 360.0f);
    // From 10 to 350 the difference 340 becomes -20; from 350 to 10, -340 becomes 20.
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(double t) {
    if (!target_) return;
    // The last step sets the requested angle itself: 350 plus 20 would leave 370 instead of 10.
    target_->setRotation(t == 1.0 ? end_ : static_cast<float>(start_ + diff_ * t));
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), end_);
}

}  // namespace engine
