/*
 * Interpolates a node's two scale factors separately, from the values read at the start to the
 * requested ones. The uniform form simply passes one factor for both axes.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(seconds);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    if (t == 1.0) {
        // Set directly so that rounding in the interpolation cannot leave the scale slightly off.
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(static_cast<float>(startX_ + (endX_ - startX_) * t),
                      static_cast<float>(startY_ + (endY_ - startY_) * t));
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

}  // namespace engine
