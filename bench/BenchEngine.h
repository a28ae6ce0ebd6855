// The engine a benchmark program runs on when it needs no set-up of its own: one for the whole
// program, made on first use with the game's pack and a temporary writable folder, and
// destroyed at exit (the store's writer lets go of the folder before it is removed).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "tests/engine/TempDir.h"

namespace bench {

inline engine::Engine& benchEngine() {
    struct Owned {
        engine::test::TempDir dir;
        std::unique_ptr<engine::Engine> engine;
        Owned() {
            engine::Log::setEchoToStderr(false);
            engine::EngineSetup setup;
            setup.resourceRoot = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources";
            setup.writablePath = dir.path();
            setup.posted = engine::Director::Posted::Drop;
            engine = std::make_unique<engine::Engine>(std::move(setup));
        }
        ~Owned() { engine.reset(); }
    };
    static Owned owned;
    return *owned.engine;
}

}  // namespace bench
