#include "engine/embed/Embedding.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrame = 0.1;  // the window host's rule for a stall, too
}  // namespace

Embedding::Embedding(Application& app) : app_(app) {}

Embedding::~Embedding() {
    stop();
}

bool Embedding::start(const std::string& resourceRoot, const std::string& writableFolder,
                      std::unique_ptr<AudioBackend> audio) {
    EngineSetup setup;
    setup.resourceRoot = resourceRoot;
    setup.writablePath = writableFolder;
    setup.audio = std::move(audio);
    return start(std::move(setup));
}

bool Embedding::start(EngineSetup setup) {
    if (started_) {
        Log::write("Embedding: start() while the engine runs; call stop() first");
        return false;
    }
    if (setup.resourceRoot.empty() || setup.writablePath.empty()) {
        Log::write(
            "Embedding: start() needs the pack's folder and a writable folder (the "
            "app's files folder); nothing started");
        return false;
    }
    // What the host's other threads posted since the library was loaded (the archive mount,
    // the view scale) is for the launch.
    setup.posted = Director::Posted::Keep;
    engine_ = std::make_unique<Engine>(std::move(setup));
    app_.initGLContextAttrs();
    started_ = true;
    return true;
}

void Embedding::surfaceCreated() {
    if (!started_) {
        Log::write("Embedding: a surface before start(); ignored");
        return;
    }
    // A view made again for the running game brings its own render thread, which is the
    // engine thread from now on.
    EngineThread::handOver();
    if (!renderer_) {
        renderer_ = std::make_unique<GlesRenderer>();
        // Render textures (the share capture) draw through the backend on screen.
        Director::getInstance()->setRenderer(renderer_.get());
    } else {
        renderer_->contextLost();
        Log::write("Embedding: GL context made again; textures upload anew");
    }
    if (!launched_) launched_ = app_.applicationDidFinishLaunching();
}

void Embedding::surfaceChanged(int width, int height) {
    if (!started_) return;
    if (width <= 0 || height <= 0) {
        Log::format("Embedding: surface size %d x %d ignored", width, height);
        return;
    }
    Director::getInstance()->setFrameSize(float(width), float(height));
    if (renderer_) renderer_->setOutputSize(width, height);
}

void Embedding::frame(double dt) {
    if (!launched_) return;
    if (!(dt >= 0)) dt = 0;  // NaN too
    if (dt > kLongestFrame) dt = kFrameSeconds;
    Director* director = Director::getInstance();
    director->mainLoop(dt);
    AudioEngine::getInstance().update(dt);
    if (!renderer_) return;
    director->buildDrawList(frameList_);
    renderer_->drawFrame(frameList_);
    frameList_.clear();  // holds textures: let them go between frames
}

void Embedding::pointerDown(int id, float x, float y) {
    if (launched_) Director::getInstance()->touchBegan(x, y, id);
}

void Embedding::pointerMove(int id, float x, float y) {
    if (launched_) Director::getInstance()->touchMoved(x, y, id);
}

void Embedding::pointerUp(int id, float x, float y) {
    if (launched_) Director::getInstance()->touchEnded(x, y, id);
}

void Embedding::pointerCancel(int id, float x, float y) {
    if (launched_) Director::getInstance()->touchCancelled(x, y, id);
}

void Embedding::backKey() {
    if (!launched_) return;
    Director::getInstance()->keyPressed(KeyCode::Back);
    Director::getInstance()->keyReleased(KeyCode::Back);
}

void Embedding::pause() {
    if (!started_ || paused_) return;
    paused_ = true;
    if (launched_) app_.applicationDidEnterBackground();
    // The process may be killed in the background without another word.
    KeyValueStore::suspend();
}

void Embedding::resume() {
    if (!paused_) return;
    paused_ = false;
    if (launched_) app_.applicationWillEnterForeground();
}

void Embedding::lowMemory() {
    if (!started_) return;
    const std::size_t gone = TextureCache::shared().removeUnused();
    Log::format("Embedding: low memory: %zu unused textures let go", gone);
}

void Embedding::stop() {
    if (!started_) return;
    Director::getInstance()->setRenderer(nullptr);
    renderer_.reset();
    engine_.reset();
    started_ = launched_ = paused_ = false;
}

}  // namespace engine
