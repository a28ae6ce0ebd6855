// The application delegate: the game's entry once the engine is ready (the
// launch), and its answer to going to the background and coming back.
#pragma once

#include <functional>

#include "engine/core/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
  public:
    // What the game asks of the window's drawing surface (bits per channel / buffer).
    struct GLContextAttrs {
        int red, green, blue, alpha, depth, stencil;
    };
    static constexpr GLContextAttrs kGLContextAttrs{8, 8, 8, 8, 24, 8};

    AppDelegate();
    ~AppDelegate() override;

    // The launch: the host callbacks posted before it (in order), language, view-scaling
    // defaults, layout switches, design resolution, launch music, first scene. Returns true.
    bool applicationDidFinishLaunching() override;
    // Pauses the engine and silences every sound (the music keeps running).
    void applicationDidEnterBackground() override;
    // Resumes the engine and restores the sounds whose switches are on.
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // The attributes asked for by the last initGLContextAttrs, all zero before it.
    const GLContextAttrs& glContextAttrs() const { return glContextAttrs_; }

    // The scene the launch runs first; null (the default) means the title screen.
    using SceneFactory = std::function<engine::Scene*()>;
    static void setFirstSceneFactory(SceneFactory factory);

  private:
    GLContextAttrs glContextAttrs_{0, 0, 0, 0, 0, 0};
};
