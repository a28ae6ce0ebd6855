// The engine as one object its host owns: the desktop session, the JVM launcher's runner (the
// phone's GL view will own one the same way), each test fixture, benchmark and fuzzer. Its
// members are the engine's services in the order they depend on each other, so building it is
// the start order and destroying it the teardown, the reverse: the store's writer thread and
// the texture warmer's threads are joined when it goes. The names the game calls
// (Director::getInstance(), KeyValueStore::shared(), AudioEngine::getInstance(),
// FileUtils::getInstance(), ...) reach the running engine's members (engine/base/Current.h).
// A run that starts over in one process is a fresh Engine.
//
// What outlives an engine stays process-wide, each where it is declared: the log (a line
// written during a teardown, or by a host thread after it, must not be lost), the Java VM and
// the host bridge's handlers (the host's, made before any engine and kept after), the device
// language the host reported (JNI_OnLoad reports it before there is an engine), the
// application object (the host's) and the gate below for host calls between engines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Current.h"
#include "engine/base/Random.h"
#include "engine/base/ReportedOnce.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Media.h"
#include "engine/text/FontLibrary.h"

namespace engine {

// What a host decides at start; an empty field takes the default.
struct EngineSetup {
    std::string resourceRoot;             // the pack's folder; "": the working directory
    std::string writablePath;             // "": the per-user folder (XDG); made if missing
    std::string storePath;                // "": "UserDefault.xml" in the writable folder
    KeyValueStoreOptions storeOptions;    // disk writes on the store's thread by default
    std::optional<std::uint32_t> seed;    // none: the random source's fixed start
    std::string languageCode;             // the device's language, "fr"; "": as the host said
    std::unique_ptr<AudioBackend> audio;  // null: silent
    // Functions host threads posted before the first engine started: kept for its launch (a
    // host's callbacks that came before the first scene), or dropped.
    Director::Posted posted = Director::Posted::Keep;
};

class Engine {
  public:
    // Starts the engine on the calling thread, which becomes the engine thread: files (pack,
    // writable folder made, no search paths), the store opened, textures, fonts, audio (the
    // setup's backend), the media loaders, the release pool, the director, then the seed and
    // the device language. One engine runs at a time.
    explicit Engine(EngineSetup setup = {});
    // The reverse: host calls are shut out first, the running scene exits, sounds stop and the
    // audio device closes, textures go and the warmer's threads are joined, and last the store
    // is written, waited for and closed, so what the game stored as its scene exited is on
    // disk too. Engine thread.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null. Engine thread.
    static Engine* current();

    // Any thread (the host's): runs `fn` on the engine thread at the start of the running
    // engine's next frame. Before the first engine starts it waits for that engine's launch
    // (see EngineSetup::posted); after an engine was destroyed it is dropped with one log line
    // naming `what`, until a next start is announced. True when it was queued.
    // `bytes` is what `fn` carries, for the queue's cap (MainThreadQueue::post).
    static bool post(std::function<void()> fn, std::string_view what, std::size_t bytes = 0);
    // Any thread: host calls from now until the next engine starts wait for it, as they do
    // before the first one (a host that tears its engine down and will start another, or a
    // test that plays that).
    static void holdHostCallsForNextStart();

    // Between runs in one process (tests, a benchmark's next level): the running scene exits
    // and a new director takes over, with no scene, input, timers, actions, posted functions
    // or counters; files, store, textures, fonts and sounds stay. Engine thread.
    void freshDirector();

    Director& director() { return **director_; }
    FileUtils& files() { return *files_; }
    KeyValueStore& store() { return *store_; }
    TextureCache& textures() { return *textures_; }
    FontLibrary& fonts() { return *fonts_; }
    AudioEngine& audio() { return *audio_; }

  private:
    // The engine thread is claimed first and let go last.
    struct ThreadClaim {
        ThreadClaim();
        ~ThreadClaim();
        std::thread::id before;
    };
    // Opens the gate for host calls once everything else is built; closes it first.
    struct HostGate {
        HostGate(Engine& engine, Director::Posted posted);
        ~HostGate();
    };

    ThreadClaim thread_;
    Installed<ReportedOnce> reported_;
    Installed<Random::State> random_;
    Installed<FileUtils> files_;
    Installed<KeyValueStore> store_;    // its writer thread
    Installed<TextureCache> textures_;  // its warmer threads
    Installed<FontLibrary> fonts_;
    Installed<AudioEngine> audio_;
    Installed<MediaLoaders> media_;
    Installed<AutoreleasePool> pool_;
    std::optional<Installed<Director>> director_;  // remade by freshDirector
    HostGate gate_;
};

}  // namespace engine
