#include "engine/core/Engine.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

// Host calls between engines. Process-wide on purpose: a host thread may call in before the
// first engine exists and after the last one is gone.
struct Gate {
    std::mutex mutex;
    std::atomic<Engine*> running{nullptr};
    bool holding = true;       // no engine runs, and calls wait for the next one
    bool handingOver = false;  // the running engine's director is being replaced
    // Posted before the first engine, or while the director is replaced; bounded as the
    // director's own queue is.
    MainThreadQueue waiting;
};

Gate& gate() {
    static Gate* g = new Gate;  // never destroyed: a host thread may call in during exit
    return *g;
}

// The files a store is opened from are set up before the store; returns the store's path.
std::string prepareFiles(FileUtils& files, const EngineSetup& setup) {
    if (!setup.resourceRoot.empty()) files.setDefaultResourceRoot(setup.resourceRoot);
    if (!setup.writablePath.empty()) files.setWritablePath(setup.writablePath);
    // Made here, at the start; a folder that cannot be made is told once by getWritablePath.
    const std::string writable = files.getWritablePath();
    if (!setup.storePath.empty()) return setup.storePath;
    return writable + KeyValueStore::kFileName;
}

std::string findFile(const std::string& name) {
    return FileUtils::getInstance().fullPathForFilename(name);
}

}  // namespace

Engine::ThreadClaim::ThreadClaim() : before(EngineThread::claim()) {}

Engine::ThreadClaim::~ThreadClaim() {
    EngineThread::release(before);
}

Engine::HostGate::HostGate(Engine& engine, Director::Posted posted) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (g.running)
        Log::write("a second engine started while one runs; host calls go to the new one");
    if (posted == Director::Posted::Keep)
        engine.director().runOnMainThread([&g] { g.waiting.runPending(); });
    else
        g.waiting.clear();
    g.running = &engine;
    g.holding = false;
}

Engine::HostGate::~HostGate() {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    g.running = nullptr;
    g.waiting.clear();  // held for this engine and never run
}

Engine::Engine(EngineSetup setup)
    : files_(),
      store_(prepareFiles(*files_, setup), setup.storeOptions),
      textures_(findFile),
      director_(std::in_place),
      gate_(*this, setup.posted) {
    if (setup.seed) Random::seed(*setup.seed);
    if (!setup.languageCode.empty()) Application::setDeviceLanguageCode(setup.languageCode);
    audio_->setBackend(std::move(setup.audio));
    // The director goes before the audio engine, whose last stops are stamped with frame 0.
    audio_->setFrameCounter([] {
        Director* director = Current<Director>::get();
        return director ? director->getTotalFrames() : 0;
    });
}

Engine::~Engine() = default;

Engine* Engine::current() {
    return gate().running.load(std::memory_order_acquire);
}

bool Engine::post(std::function<void()> fn, std::string_view what, std::size_t bytes) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    Engine* running = g.running.load(std::memory_order_acquire);
    if (running && !g.handingOver) {
        return running->director().runOnMainThread(std::move(fn), bytes);
    }
    if (running || g.holding) return g.waiting.post(std::move(fn), bytes);
    Log::write(std::string(what) + ": the engine has stopped; the call is dropped", "engine");
    return false;
}

void Engine::holdHostCallsForNextStart() {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (!g.running) g.holding = true;
}

void Engine::freshDirector() {
    EngineThread::check("Engine::freshDirector");
    // Host calls made while the director changes hands wait for the new one; what was posted
    // before goes with the old one. The lock is not held while the old scene exits: its
    // handlers may post.
    Gate& g = gate();
    {
        std::lock_guard lock(g.mutex);
        g.handingOver = true;
    }
    director_.reset();
    director_.emplace();
    std::lock_guard lock(g.mutex);
    g.handingOver = false;
    director().runOnMainThread([&g] { g.waiting.runPending(); });
}

}  // namespace engine
