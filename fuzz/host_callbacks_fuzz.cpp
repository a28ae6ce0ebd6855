// The phone host hands the game texts (a scale, a mounted folder); whatever it
// sends, the callbacks must leave the game running. The first byte picks the
// callback, the rest is its argument.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzFolder.h"
#include "host/desktop/DesktopHost.h"
#include "jni/HostCallbacks.h"

namespace {
const char* const kCallbacks[] = {
    "ScaleMyView",       "getMountFilePath",      "getKeyValue",
    "saveShareCallback", "isAdColonyAdAvailable", "AdColonyVideoShown",
    "chartBoostClosed",  "chartBoostFailed",      "interstialAdClosed"};
}

namespace {
engine::Engine* fuzzEngine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    engine::EngineSetup setup;
    setup.writablePath = makeFuzzFolder();
    // Never destroyed: the fuzzer ends the process with exit(), which must not wait on it.
    fuzzEngine = new engine::Engine(std::move(setup));
    spotdiff::DesktopHost::install();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* name = kCallbacks[data[0] % (sizeof kCallbacks / sizeof kCallbacks[0])];
    std::string argument(reinterpret_cast<const char*>(data + 1), size - 1);
    callNativeHostCallback(name, argument);
    engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    engine::Log::clear();
    return 0;
}
