// The engine's lifecycle: its singletons (director, files, store, random source, device
// language, media loaders, audio, texture cache) brought to a fresh start, reset between runs
// and torn down, each in the one order that keeps them sound. Hosts, benchmarks and test
// fixtures call these instead of touching the singletons one by one; the application object
// (the game's AppDelegate) stays the caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"

namespace engine {

// What a host decides at start; an empty field leaves that part as it was.
struct EngineSetup {
    std::string resourceRoot;             // the pack's folder
    std::string writablePath;             // "": the per-user folder (XDG); made if missing
    std::string storePath;                // "": "UserDefault.xml" in the writable folder
    KeyValueStoreOptions storeOptions;    // disk writes on the store's thread by default
    std::optional<std::uint32_t> seed;    // none: the random source goes on where it was
    std::string languageCode;             // the device's language, "fr"
    std::unique_ptr<AudioBackend> audio;  // null: silent
    // Functions other threads posted to the engine thread before the start: kept for the
    // launch (a host's callbacks that came before the first scene), or dropped.
    Director::Posted posted = Director::Posted::Keep;
};

class Engine {
  public:
    // A fresh engine, in this order: reset() (keeping or dropping posted functions as the
    // setup says), files (pack, writable folder, no search paths), the store reopened, the
    // random seed, the device language, the media loaders (pictures, sounds and fonts found
    // through the files' search paths), the audio backend. Engine thread.
    static void start(EngineSetup setup);

    // Between runs in one process: the running scene exits, input, timers, actions and
    // sounds are forgotten (and posted functions unless `posted` keeps them); the
    // files, store, loaded textures and audio backend stay. Engine thread.
    static void reset(Director::Posted posted = Director::Posted::Drop);

    // The end: the scene exits, sounds stop and the audio device closes (before the host
    // shuts its sound system down), textures go, and last the store is written, waited for
    // and closed, so that what the game stored as its scene exited is on disk too. The
    // engine can start again afterwards. Engine thread.
    static void shutdown();
};

}  // namespace engine
