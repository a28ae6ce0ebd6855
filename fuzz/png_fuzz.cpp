// Pictures are decoded exactly as the texture cache decodes them.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    std::string error;
    auto image = engine::Image::decodePng(data, size, &error);
    if (image && !image->empty()) {
        engine::TexturePtr texture = image->toTexture("fuzz.png");
        (void)texture;
    }
    return 0;
}
