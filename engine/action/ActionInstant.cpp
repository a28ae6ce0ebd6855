/*
 * Performs actions that finish in their first step, however long that step is: step() marks them
 * done and calls update(1.0), where each kind does its work. Starting again clears the mark, so
 * they can be replayed.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    done_ = true;
    update(1.0);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(double) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!fn_) return;
    auto fn = fn_;  // the function may stop this very action
    fn();
}

CallFunc* CallFunc::clone() const {
    return create(fn_);
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(double) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(double) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
