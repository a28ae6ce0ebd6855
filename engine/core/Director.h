// Runs the engine: the running scene, the frame step, time, input and the
// design resolution. The running engine owns one (getInstance()). Engine thread
// only, except runOnMainThread.
//
// Frame step, mainLoop(dt):
//   1. run the functions posted from other threads;
//   2. make a pending scene the running one (replaceScene called between frames);
//   3. deliver the touches and keys queued since the last frame;
//   4. unless paused: advance the scheduler by dt (actions first, then updates, then timers);
//   5. make a scene replaced during this frame the running one;
//   6. build the draw list and hand it to the frame sink, if one is set;
//   7. drain the autorelease pool;
//   8. let the key-value store write what was flushed during the frame (KeyValueStore::endFrame).
// Input fed through touchBegan() etc. is therefore queued and delivered at the
// next mainLoop, before time advances.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseListener.h"
#include "engine/render/DrawList.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    ExactFit,  // design stretched to the whole window, x and y scaled apart
};

class Director {
  public:
    // The running engine's director.
    static Director* getInstance();

    // Fresh managers, zeroed counters, the default sizes.
    Director();
    // Ends the running scene (exit, cleanup, release) and drains the autorelease pool, so
    // that nothing the scene made outlives its engine.
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes -----------------------------------------------------------------------------
    // Runs the first scene at once (entered before this returns); with a scene already running
    // it behaves like replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next swap point (steps 2 and 5 above). A Transition
    // becomes the running scene until it finishes. The old scene is exited, cleaned up and
    // released. The last call before a swap wins.
    void replaceScene(Scene* scene);
    // The scene that is running (a Transition while one runs), or null.
    Scene* getRunningScene() const { return runningScene_.get(); }
    // A pending replacement, or null.
    Scene* getNextScene() const { return nextScene_.get(); }
    // Runs after every replacement that leaves a real scene running (at once or at the end of
    // a transition; not for runWithScene's first scene): (incoming, outgoing). The outgoing
    // scene has been exited but is still alive during the call.
    using SceneReplacedHook = std::function<void(Scene* incoming, Scene* outgoing)>;
    void setSceneReplacedHook(SceneReplacedHook hook) { sceneReplacedHook_ = std::move(hook); }

    // --- frame ------------------------------------------------------------------------------
    // One frame of `dt` seconds (see above).
    void mainLoop(double dt);
    // Draw list of the running scene as it is now (design points).
    DrawList buildDrawList() const;
    // The same into out, which is cleared first; a list kept by the caller keeps its capacity.
    void buildDrawList(DrawList& out) const;
    using FrameSink = std::function<void(const DrawList&)>;
    // Called with every frame's draw list; null (default) skips building it.
    void setFrameSink(FrameSink sink) { frameSink_ = std::move(sink); }
    // The backend the host draws its frames with (not owned; it must outlive the engine or be
    // set back to null first; null, the default, for headless runs): render textures draw
    // through it, so what a share capture saves is what that backend shows.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Seconds between frames the host should aim for (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Simulated seconds the scheduler has advanced (paused time not counted).
    double getTotalTime() const { return totalTime_; }
    double getDeltaTime() const { return lastDt_; }

    // Whole-engine pause: timers and actions stand still; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Any thread: runs `fn` on the engine thread at the start of the next frame; `bytes` is
    // what it carries, for the queue's cap (MainThreadQueue::post). False when dropped.
    bool runOnMainThread(std::function<void()> fn, std::size_t bytes = 0) {
        return mainThreadQueue_.post(std::move(fn), bytes);
    }
    MainThreadQueue& getMainThreadQueue() { return mainThreadQueue_; }

    // --- resolution ---------------------------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (1024 x 768 by default), whatever the window is.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The real window in pixels (defaults to the design size).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 designPoint) const;  // the inverse

    // --- input (window pixels; queued for the next mainLoop) ----------------------------------
    void touchBegan(float x, float y, int touchId = 0);
    void touchMoved(float x, float y, int touchId = 0);
    void touchEnded(float x, float y, int touchId = 0);
    void touchCancelled(float x, float y, int touchId = 0);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    // A desktop mouse's wheel (`clicks` notches, positive away from the user) and its right and
    // middle buttons, at window pixel (x, y); queued like touches. See MouseListener.
    void mouseScrolled(float x, float y, float clicks);
    void mouseButtonDown(MouseButton button, float x, float y);
    void mouseMoved(MouseButton button, float x, float y);
    void mouseButtonUp(MouseButton button, float x, float y);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Whether functions posted for the engine thread before a start are kept for it (a phone
    // host may call in, the archive mount or the view scale, between loading the library and
    // the launch) or dropped.
    enum class Posted { Drop, Keep };

  private:
    struct InputEvent {
        enum class Kind { Touch, Key, Mouse } kind = Kind::Touch;
        int phase = 0;  // TouchPhase, 1 = pressed / 0 = released, or a mouse phase
        int id = 0;
        Vec2 view;
        KeyCode key = KeyCode::None;
        MouseButton button = MouseButton::Right;
        float clicks = 0.0f;
    };
    void queueTouch(int phase, float x, float y, int id);
    void queueMouse(int phase, MouseButton button, float x, float y, float clicks);
    void deliverInput();
    void swapPendingScene();

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    SceneReplacedHook sceneReplacedHook_;
    FrameSink frameSink_;
    Renderer* renderer_ = nullptr;
    DrawList frameList_;  // the sink's list, kept for its capacity; empty between frames
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;
    MainThreadQueue mainThreadQueue_;
    std::vector<InputEvent> inputQueue_;

    Size designSize_{1024, 768};
    Size frameSize_{1024, 768};
    double animationInterval_ = 1.0 / 60.0;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    double lastDt_ = 0.0;
    bool paused_ = false;
};

}  // namespace engine
