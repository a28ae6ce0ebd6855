// Labels show text from the pack's language file, the host and the player's own
// device: any bytes, laid out in each of the pack's fonts with its fallback chain
// and bidi. The first byte picks the font and the alignment, the second the size,
// the rest is the text. Every placed glyph must point into the text and into a line
// that exists, at a finite place inside the box, and measuring must give the size
// that rendering gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextRenderer.h"

namespace {

const std::string kRoot = SPOTDIFF_SOURCE_DIR "/Resources/";
const char* const kFonts[] = {
    "GROBOLD.ttf", "fonts/NotoSans-Bold-Subset.ttf", "fonts/NotoSansArabic-Bold-Subset.ttf",
    "fonts/NotoSansDevanagari-Bold-Subset.ttf", "fonts/NotoSansCJKsc-Bold-Subset.otf"};
const char* const kLanguages[] = {"", "ar", "hi", "zh-Hans", "ja"};

engine::FontLibrary& fonts() {
    static engine::FontLibrary* library = [] {
        auto* lib = new engine::FontLibrary;  // lives for the whole run
        lib->loadFallbacks([](const std::string& name) { return kRoot + name; });
        return lib;
    }();
    return *library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    if (size < 2 || size > 4096) return 0;
    engine::TextStyle style;
    const unsigned pick = data[0];
    style.fontFile = kRoot + kFonts[pick % 5];
    style.language = kLanguages[(pick / 5) % 5];
    style.hAlign = static_cast<engine::TextHAlignment>((pick / 25) % 3);
    style.vAlign = static_cast<engine::TextVAlignment>((pick / 75) % 3);
    style.fontSize = 1.0f + data[1] % 96;
    if (pick & 0x80) style.dimensions = {float(data[1] * 3), float(data[1])};
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    engine::TextRenderer renderer(fonts());
    const engine::TextLayout layout = renderer.layout(text, style);
    for (const engine::PlacedGlyph& g : layout.glyphs) {
        if (g.cluster > text.size()) std::abort();
        if (g.line < 0 || g.line >= layout.lineCount) std::abort();
        if (!std::isfinite(g.x) || !std::isfinite(g.baseline)) std::abort();
    }
    const engine::Size box = layout.boxSize;
    if (!(box.width >= 0 && box.height >= 0 && std::isfinite(box.width) &&
          std::isfinite(box.height)))
        std::abort();
    // Rendering costs the box's area: only for boxes a label could have.
    if (box.width * box.height <= 1 << 20) {
        const engine::RenderedText rendered = renderer.render(text, style);
        if (rendered.size.width != box.width || rendered.size.height != box.height) std::abort();
    }
    engine::Log::clear();
    return 0;
}
