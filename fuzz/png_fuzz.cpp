// A picture file as the game meets one: written into a pack folder, decoded ahead by the
// warmer within a small budget, then asked of the texture cache (which decodes it itself
// when the warmer left it out). Whatever the file declares, no picture past
// Image::kMaxDecodedBytes is decoded, what waits decoded stays within the budget, and the
// cache's texture holds exactly the pixels the file decodes to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "fuzz/FuzzFolder.h"

namespace {

// Below the decoded-size limit, so both roads are taken: pictures that fit are decoded ahead,
// larger ones by the cache when asked for.
constexpr std::size_t kBudget = std::size_t(8) << 20;
std::string folder;
engine::TextureCache* cache = nullptr;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEchoToStderr(false);
    folder = makeFuzzFolder();
    // Never destroyed: the fuzzer ends the process with exit(), which must not wait on workers.
    cache = new engine::TextureCache([](const std::string& name) { return folder + "/" + name; });
    cache->setBudget(kBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(folder + "/fuzz.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    cache->removeAll();
    cache->warmInBackground({"fuzz.png"});
    cache->finishWarming();
    check(cache->warmedBytes() <= kBudget);
    const engine::TexturePtr texture = cache->addImage("fuzz.png");
    check(cache->warmedBytes() == 0);
    const auto direct = engine::Image::decodePng(data, size);
    check(bool(texture) == bool(direct));
    if (texture) {
        const std::size_t bytes = std::size_t(texture->width()) * texture->height() * 4;
        check(bytes <= engine::Image::kMaxDecodedBytes);
        check(cache->textureBytes() == bytes);
        check(texture->pixels() == direct->premultipliedPixels());
    }
    engine::Log::clear();
    return 0;
}
