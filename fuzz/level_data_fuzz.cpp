// A phone host mounts an archive whose level data the game trusts as its own. Here
// the host's getMountFilePath callback mounts a folder holding one fuzzed level data
// file (the first byte picks which file and which level, the rest is the file) in
// front of the real pack, and the game builds that level's play scene and plays a
// few frames of it: whatever the file holds (z-orders at the int limits, counts past
// the arrays, positions of 1e308), the game must build the scene and go on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/DesktopHost.h"
#include "Classes/GlobalVariables.h"
#include "Classes/PlayArea.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Media.h"
#include "jni/HostCallbacks.h"

namespace {

const char* const kLevelFiles[] = {"Config.plist", "AllObjectPosition.plist",
                                   "DifferencePoint.plist", "AnimatedObject.plist"};
char folder[] = "/tmp/spotdiff-fuzz-level-XXXXXX";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    // Never the default writable folder: that is where a real player's progress is.
    if (!mkdtemp(folder)) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    engine::FileUtils::getInstance().setWritablePath(std::string(folder) + "/writable");
    engine::FileUtils::getInstance().setDefaultResourceRoot(SPOTDIFF_SOURCE_DIR "/Resources");
    engine::KeyValueStore::resetShared();
    engine::installMediaLoaders();
    spotdiff::DesktopHost::install();
    // The game looks in <mounted>/QEL, before the pack.
    std::filesystem::create_directories(std::string(folder) + "/mount/QEL");
    callNativeHostCallback("getMountFilePath", std::string(folder) + "/mount");
    engine::Director::getInstance()->mainLoop(1.0 / 60.0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string qel = std::string(folder) + "/mount/QEL/";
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
