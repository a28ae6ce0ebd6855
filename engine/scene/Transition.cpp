/*
 * Keeps two scenes running together, then asks the Director to swap to the incoming one. Entering
 * calls start(), whose timer leads to finish(). Leaving shuts down the outgoing scene, and the
 * incoming one too if finish() was never reached.
 */
#include "engine/scene/Transition.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

Transition* Transition::create(float duration, Scene* incoming) {
    auto* t = new Transition();
    if (!t->initWithDuration(duration, incoming)) {
        delete t;
        return nullptr;
    }
    return autoreleased(t);
}

bool Transition::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        Log::write("Transition: no incoming scene (its create() failed; the line before says why)",
                   "engine");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration < 0 ? 0 : duration;
    inScene_ = incoming;
    return true;
}

void Transition::onEnter() {
    Scene::onEnter();
    // The Director handed over the scene that was running; it keeps running underneath.
    if (outScene_) outScene_->onExitTransitionDidStart();
    // A scene that is already running must not be entered a second time.
    if (!inScene_->isRunning()) inScene_->onEnter();
    start();
}

void Transition::start() {
    scheduleOnce([this](float) { finish(); }, duration_, "Transition.finish");
}

void Transition::finish() {
    if (finished_) return;
    // Set before replaceScene() because onExit() reads it: once true, the incoming scene is left
    // running for the Director to take over.
    finished_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

void Transition::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    // Cut short by another replacement: the incoming scene never becomes the running one.
    if (!finished_ && inScene_->isRunning()) {
        inScene_->onExit();
        inScene_->cleanup();
    }
}

void Transition::draw(DrawList& out, const AffineTransform& world) {
    // The scene visited second lands on top; the null checks below allow for having no outgoing
    // scene.
    Scene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    Scene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (first) first->visit(out, world);
    if (second) second->visit(out, world);
}

}  // namespace engine
