// Labels draw whatever text a translation or a host hands them: any bytes lay out and
// render without a fault, in the pack's own fonts, with the bidi algorithm, the fallback
// choice and shaping all on the path, and the size measured is the size drawn.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace {

engine::FontLibrary& fonts() {
    static engine::FontLibrary library;
    static const bool loaded = [] {
        const std::string pack = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources/";
        return library.loadFallbacks([&](const std::string& name) { return pack + name; }) > 0;
    }();
    (void)loaded;
    return library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the size and alignment, the rest is the text.
    engine::TextStyle style;
    style.fontFile = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources/GROBOLD.ttf";
    style.fontSize = 8.0f + static_cast<float>(data[0] % 64);
    style.hAlign = static_cast<engine::TextHAlignment>(data[0] % 3);
    style.vAlign = static_cast<engine::TextVAlignment>((data[0] / 3) % 3);
    if (data[0] & 0x80) style.dimensions = {120.0f, 40.0f};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::TextRenderer renderer(fonts());
    const engine::Size measured = renderer.measure(text, style);
    const engine::RenderedText drawn = renderer.render(text, style);
    if (measured != drawn.size) __builtin_trap();
    if (drawn.texture) {
        const float right = static_cast<float>(drawn.texture->width()) + drawn.textureOrigin.x;
        const float bottom = static_cast<float>(drawn.texture->height()) + drawn.textureOrigin.y;
        if (drawn.textureOrigin.x > 0 || drawn.textureOrigin.y > 0 || right < drawn.size.width ||
            bottom < drawn.size.height)
            __builtin_trap();  // the texture must cover the box
    }
    return 0;
}
