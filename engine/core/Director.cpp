/*
 * Drives one frame at a time through scene swaps, queued input, time and drawing. Scene requests
 * and host input are only stored when they arrive, and mainLoop applies them at fixed points, so
 * neither takes effect halfway through an update. Touches, keys and mouse events share one queue
 * in window pixels, which deliverInput converts to design points and passes to the event
 * dispatcher with the running scene. A first scene given to runWithScene is the exception, as it
 * is entered at once.
 */
#include "engine/core/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {

Director* Director::getInstance() {
    return &Current<Director>::require("Director::getInstance");
}

Director::Director()
    : scheduler_(Scheduler::create()),
      actionManager_(ActionManager::create()),
      eventDispatcher_(EventDispatcher::create()) {}

Director::~Director() {
    // A pending scene is let go before anything exits, so it is never entered.
    nextScene_ = RefPtr<Scene>();
    if (RefPtr<Scene> old = std::move(runningScene_)) {
        // Emptied before the exit calls, so handlers that ask for the running scene during
        // teardown get null.
        runningScene_ = RefPtr<Scene>();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    sceneReplacedHook_ = nullptr;
    frameSink_ = nullptr;
    // Drops functions still waiting, including those posted by the scene's exit handlers; they are
    // not run.
    mainThreadQueue_.clear();
    AutoreleasePool::getInstance().clear();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    // Second drain, for objects autoreleased while the managers were being emptied.
    AutoreleasePool::getInstance().clear();
}

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    EngineThread::check("Director::runWithScene");
    if (!scene) {
        Log::write(
            "Director::runWithScene: no scene (its create() failed; the line before says why)",
            "engine");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so the scene already finds itself as the running one there.
    runningScene_ = scene;
    // A transition used as the first scene has nothing to leave, so it gets null as its outgoing
    // scene.
    if (auto* t = dynamic_cast<Transition*>(scene)) t->takeOutScene(nullptr);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    EngineThread::check("Director::replaceScene");
    if (!scene) {
        Log::write(
            "Director::replaceScene: no scene (its create() failed; the line before says why); "
            "the running scene stays",
            "engine");
        return;
    }
    // Overwrites an earlier request: with B pending, a call for C releases this reference to B,
    // which is never entered.
    nextScene_ = scene;
}

void Director::swapPendingScene() {
    if (!nextScene_) return;
    // The request is taken out before any scene callback runs, so a replaceScene made inside
    // onEnter or onExit is kept for the next swap point.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = RefPtr<Scene>();
    RefPtr<Scene> old = runningScene_;
    // Replacing a scene with itself does nothing: no exit, no enter, no hook.
    if (next == old) return;
    auto* oldTransition = dynamic_cast<Transition*>(old.get());
    auto* nextTransition = dynamic_cast<Transition*>(next.get());

    if (nextTransition) {
        // The old scene keeps running inside the transition, which now owns it.
        nextTransition->takeOutScene(old.get());
        runningScene_ = next;
        // Neither onEnterTransitionDidFinish nor the hook is called here; both wait until the
        // transition itself is replaced.
        next->onEnter();
        return;
    }

    RefPtr<Scene> outgoing = old;
    // Say T leads from A to B. Once T has finished and B is pending, this branch exits T alone,
    // and the hook gets (B, A). If T is unfinished or another scene C is pending, T is exited like
    // an ordinary scene and the hook gets (C, T).
    if (oldTransition && oldTransition->isFinished() && oldTransition->getInScene() == next.get()) {
        // The transition's incoming scene is running already; only the transition leaves.
        outgoing = oldTransition->getOutScene();
        runningScene_ = next;
        old->onExit();
        old->cleanup();
        next->onEnterTransitionDidFinish();
    } else {
        if (old) {
            // The old scene is still the running one during its own exit calls, unlike in the
            // branch above.
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        runningScene_ = next;
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // With no outgoing scene, as after a transition that started from nothing, the hook is
    // skipped.
    if (sceneReplacedHook_ && outgoing) sceneReplacedHook_(next.get(), outgoing.get());
}

// --- frame ------------------------------------------------------------------------------------

void Director::mainLoop(double dt) {
    EngineThread::check("Director::mainLoop");
    if (!(dt >= 0)) dt = 0;  // negative or NaN from a confused host clock
    // Runs ahead of the swap, so a scene change requested by a posted function takes effect in
    // this same frame.
    mainThreadQueue_.runPending();
    swapPendingScene();
    deliverInput();
    // Recorded while paused too, so getDeltaTime() can be above 0 when getTotalTime() stands
    // still.
    lastDt_ = dt;
    if (!paused_) {
        // Actions first, then per-frame updates, then timers.
        actionManager_->update(dt);
        scheduler_->update(dt);
        totalTime_ += dt;
    }
    // A scene requested by input, an action or a timer is entered here, so this frame already
    // draws it.
    swapPendingScene();
    if (frameSink_) {
        buildDrawList(frameList_);
        // The sink sees the list only during the call and must copy what it wants to keep.
        frameSink_(frameList_);
        frameList_.clear();  // holds no texture past the frame
    }
    ++totalFrames_;
    // Drained after the sink, so objects autoreleased during the frame last until it has been
    // drawn.
    AutoreleasePool::getInstance().clear();
    // Any host that steps frames gets the store's once-a-frame write, not only ours.
    KeyValueStore::endFrame();
}

DrawList Director::buildDrawList() const {
    DrawList list;
    buildDrawList(list);
    return list;
}

void Director::buildDrawList(DrawList& out) const {
    // Cleared even when no scene runs, so the caller gets an empty list rather than the previous
    // frame's.
    out.clear();
    if (runningScene_) runningScene_->visit(out, AffineTransform::identity());
}

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN values leave the earlier interval in place.
    if (seconds > 0) animationInterval_ = seconds;
}

// --- resolution -------------------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // Written as a negation so that NaN is refused too. The conversions divide by the design size
    // and by scales made from it.
    if (!(width > 0 && height > 0)) {
        Log::format("Director: design size %gx%g ignored; both sides must be above 0", width,
                    height);
        return;
    }
    designSize_ = {width, height};
}

void Director::setFrameSize(float width, float height) {
    if (!(width > 0 && height > 0)) {
        Log::format("Director: frame size %gx%g ignored; both sides must be above 0", width,
                    height);
        return;
    }
    frameSize_ = {width, height};
}

Vec2 Director::convertToGL(Vec2 view) const {
    // Exact fit: each axis scaled on its own.
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // With a 2048x1536 frame and a 1024x768 design both scales are 2, so pixel (200, 100) becomes
    // (100, (1536 - 100) / 2) = (100, 718).
    return {view.x / sx, (frameSize_.height - view.y) / sy};
}

Vec2 Director::convertToUI(Vec2 design) const {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // Undoes the example above: (100, 718) gives (200, 1536 - 1436) = (200, 100).
    return {design.x * sx, frameSize_.height - design.y * sy};
}

// --- input ------------------------------------------------------------------------------------

void Director::queueTouch(int phase, float x, float y, int id) {
    EngineThread::check("Director::touchBegan (and the other touch calls)");
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.id = id;
    // Kept in pixels; conversion happens at delivery, with the frame and design sizes in force
    // then.
    e.view = {x, y};
    inputQueue_.push_back(e);
}

void Director::touchBegan(float x, float y, int id) {
    queueTouch(int(TouchPhase::Began), x, y, id);
}
void Director::touchMoved(float x, float y, int id) {
    queueTouch(int(TouchPhase::Moved), x, y, id);
}
void Director::touchEnded(float x, float y, int id) {
    queueTouch(int(TouchPhase::Ended), x, y, id);
}
void Director::touchCancelled(float x, float y, int id) {
    queueTouch(int(TouchPhase::Cancelled), x, y, id);
}

void Director::keyPressed(KeyCode code) {
    EngineThread::check("Director::keyPressed");
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.phase = 1;
    e.key = code;
    inputQueue_.push_back(e);
}

void Director::keyReleased(KeyCode code) {
    EngineThread::check("Director::keyReleased");
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.phase = 0;
    e.key = code;
    inputQueue_.push_back(e);
}

void Director::queueMouse(int phase, MouseButton button, float x, float y, float clicks) {
    InputEvent e;
    e.kind = InputEvent::Kind::Mouse;
    e.phase = phase;
    e.button = button;
    e.view = {x, y};
    e.clicks = clicks;
    inputQueue_.push_back(e);
}

void Director::mouseScrolled(float x, float y, float clicks) {
    // A wheel turn has no button of its own, so the event carries InputEvent's default one.
    queueMouse(int(EventDispatcher::MousePhase::Scroll), MouseButton::Right, x, y, clicks);
}
void Director::mouseButtonDown(MouseButton button, float x, float y) {
    queueMouse(int(EventDispatcher::MousePhase::Down), button, x, y, 0.0f);
}
void Director::mouseMoved(MouseButton button, float x, float y) {
    queueMouse(int(EventDispatcher::MousePhase::Moved), button, x, y, 0.0f);
}
void Director::mouseButtonUp(MouseButton button, float x, float y) {
    queueMouse(int(EventDispatcher::MousePhase::Up), button, x, y, 0.0f);
}

void Director::deliverInput() {
    std::vector<InputEvent> events;
    // Takes the whole batch at once: input queued by a handler goes into the emptied queue and
    // waits for the next frame, and the loop's vector is not changed under it.
    events.swap(inputQueue_);
    RefPtr<EventDispatcher> dispatcher = eventDispatcher_;
    for (const InputEvent& e : events) {
        // The running scene as it is now: an earlier event may have replaced it.
        Scene* root = runningScene_.get();
        if (e.kind == InputEvent::Kind::Touch) {
            dispatcher->dispatchTouch(root, static_cast<TouchPhase>(e.phase), e.id,
                                      convertToGL(e.view), e.view);
        } else if (e.kind == InputEvent::Kind::Mouse) {
            dispatcher->dispatchMouse(root, static_cast<EventDispatcher::MousePhase>(e.phase),
                                      e.button, convertToGL(e.view), e.clicks);
        } else {
            dispatcher->dispatchKey(root, e.key, e.phase == 1);
        }
    }
}

}  // namespace engine
