// The generic scene transition, itself a scene that the Director runs between
// two scenes. On enter both scenes are running: the outgoing one keeps its
// timers and actions and is drawn, the incoming one is entered. Subclasses run
// their effect (children of the transition, shown above both scenes when their
// z-order is >= 0), may hide and show either scene, and call finish(); the
// Director then makes the incoming scene the running one and releases the
// outgoing one. Input is not delivered to either scene meanwhile.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transition : public Scene {
  public:
    // Autoreleased plain transition: swaps after `duration` seconds, nothing drawn on top.
    static Transition* create(float duration, Scene* incoming);
    // Retains `incoming`; the outgoing scene is taken from the Director at enter time.
    bool initWithDuration(float duration, Scene* incoming);

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    // Draw order of the scenes: outgoing first (default) or incoming first.
    void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }
    bool isInSceneOnTop() const { return inSceneOnTop_; }
    bool isFinished() const { return finished_; }

    // Ends the transition: the incoming scene becomes the running scene at the end of this
    // frame's update (or the next frame's start). Only the first call counts.
    void finish();

    // The base starts both scenes; the plain transition also schedules finish() after the
    // duration. Subclasses override start() to run their own effect instead.
    void onEnter() override;
    void onExit() override;
    // Draws both scenes, between the transition's children below (z < 0) and above them;
    // a subclass that draws more calls this first.
    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "Transition"; }

    Transition() = default;  // prefer create() or a subclass factory

  protected:
    // Runs once from onEnter, after both scenes were entered.
    virtual void start();

  private:
    friend class Director;
    void takeOutScene(Scene* outgoing) { outScene_ = outgoing; }
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0.0f;
    bool inSceneOnTop_ = true;
    bool finished_ = false;
};

}  // namespace engine
