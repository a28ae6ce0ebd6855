// A phone host mounts an archive whose level data the game trusts as its own. Here
// the host's getMountFilePath callback mounts a folder holding one fuzzed level data
// file (the first byte picks which file and which level, the rest is the file) in
// front of the real pack, and the game builds that level's play scene and plays a
// few frames of it: whatever the file holds (z-orders at the int limits, counts past
// the arrays, positions of 1e308), the game must build the scene and go on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/DesktopHost.h"
#include "Classes/GlobalVariables.h"
#include "Classes/PlayArea.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzFolder.h"
#include "jni/HostCallbacks.h"

namespace {

const char* const kLevelFiles[] = {"Config.plist", "AllObjectPosition.plist",
                                   "DifferencePoint.plist", "AnimatedObject.plist"};
std::string folder;

}  // namespace

namespace {
engine::Engine* fuzzEngine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    folder = makeFuzzFolder();
    engine::EngineSetup setup;
    setup.resourceRoot = SPOTDIFF_SOURCE_DIR "/Resources";
    setup.writablePath = folder + "/writable";
    // Never destroyed: the fuzzer ends the process with exit(), which must not wait on it.
    fuzzEngine = new engine::Engine(std::move(setup));
    // Pictures are decoded where they are asked for, on this thread: decoding ahead on worker
    // threads only adds coverage that does not belong to the input.
    engine::TextureCache::shared().setWarming(false);
    spotdiff::DesktopHost::install();
    // The game looks in <mounted>/QEL, before the pack.
    std::filesystem::create_directories(folder + "/mount/QEL");
    callNativeHostCallback("getMountFilePath", folder + "/mount");
    engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string qel = folder + "/mount/QEL/";
    for (const char* name : kLevelFiles) std::filesystem::remove(qel + name);
    {
        std::ofstream out(qel + kLevelFiles[data[0] % 4], std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    whichLevel = 1 + (data[0] / 4) % 20;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(PlayArea::scene());
    for (int frame = 0; frame < 3; ++frame) director->mainLoop(1.0 / 60.0);
    engine::Log::clear();
    return 0;
}
