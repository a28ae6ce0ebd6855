// The calls a host that embeds the game makes, whoever it is: a phone's GL view (its natives in
// jni/GameRendererNatives.cpp), a web page, a test. They follow a GL view's life: start, a
// surface with its GL ES 2 context (made, resized, lost and made again), frames, pointers, the
// back key, pause and resume, low memory, stop.
//
// Every call is made on one thread, the engine thread: the one that called start() (a phone's
// render thread), or the one of the latest surfaceCreated(). Input from elsewhere (a phone's UI
// thread) is handed to that thread by the host first, as a GL view's queueEvent does.
// Positions are the surface's pixels, origin top-left, y down.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace engine {

class Application;
class Engine;
class GlesRenderer;

class Embedding {
  public:
    // app: the game's application object; it outlives this.
    explicit Embedding(Application& app);
    ~Embedding();  // stop()
    Embedding(const Embedding&) = delete;
    Embedding& operator=(const Embedding&) = delete;

    // Starts the engine on this thread: the pack read from resourceRoot; the store and every
    // file the game writes in writableFolder (made if missing), and nowhere else. `audio` null:
    // silent. False, with one log line, when a folder is empty or the engine runs already.
    bool start(const std::string& resourceRoot, const std::string& writableFolder,
               std::unique_ptr<AudioBackend> audio = nullptr);
    // The same with the whole setup (a web page also gives the language, a seed and the store's
    // inline writes): the resource root and the writable folder must be there.
    bool start(EngineSetup setup);

    // A GL ES 2 context is current on this thread with a new surface. The first time, the
    // game launches (its first scene is built). Any later time the old context was lost (a
    // phone drops it in the background, or its activity was made again with a new view): the
    // game goes on where it was, and every texture is uploaded again when next drawn. The
    // calling thread is the engine thread from here on (a new view has a new render thread).
    void surfaceCreated();
    // The surface's size in pixels; the game's 1024 x 768 design is stretched over it.
    void surfaceChanged(int width, int height);

    // One frame of dt seconds: the engine's step, the audio's, and the picture drawn into the
    // current context. A dt above a tenth of a second (a stall, the first frame after a pause)
    // counts as one 60th, so that a hiccup never fast-forwards the clock; a negative one as 0.
    void frame(double dt);

    // Pointers by the host's id (a finger), delivered at the start of the next frame.
    void pointerDown(int id, float x, float y);
    void pointerMove(int id, float x, float y);
    void pointerUp(int id, float x, float y);
    void pointerCancel(int id, float x, float y);
    // The back key, pressed and released.
    void backKey();

    // The app goes to the background: the game pauses (the director stands still, every
    // sound goes quiet) and the store is on disk when this returns. resume() undoes it; both
    // are ignored when they would repeat themselves.
    void pause();
    void resume();
    // The system is short of memory: textures no scene uses go (and their GL copies with the
    // next frame).
    void lowMemory();

    // The end: the renderer's GL objects go (its context must still be current, if there is
    // one), the scene exits and the store is written and closed. start() may follow.
    void stop();

    bool started() const { return started_; }
    bool launched() const { return launched_; }
    bool paused() const { return paused_; }
    // The GL ES renderer of the current context, also the director's (render textures, the
    // share capture, draw through it); null before the first surface or after stop.
    GlesRenderer* renderer() const { return renderer_.get(); }

  private:
    Application& app_;
    std::unique_ptr<Engine> engine_;  // from start() to stop()
    std::unique_ptr<GlesRenderer> renderer_;
    DrawList frameList_;  // kept for its capacity
    bool started_ = false;
    bool launched_ = false;
    bool paused_ = false;
};

}  // namespace engine
