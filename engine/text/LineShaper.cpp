/*
 * Turns one line of code points into positioned glyphs. Bidi levels and the font chain split the
 * line into runs, HarfBuzz shapes each run in its own font, and a single pen carries the position
 * from run to run in visual order. Cluster indices are mapped back to byte offsets through the
 * caller's table.
 */
#include "engine/text/LineShaper.h"

#include <algorithm>
#include <memory>

#include "engine/text/FontFace.h"
#include "engine/text/Bidi.h"
#include "engine/text/TextItemizer.h"

namespace engine {
namespace {

struct BufferDeleter {
    void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); }
};

}  // namespace

ShapedLine shapeLine(const std::u32string& line, const std::vector<uint32_t>& offsets,
                     const std::vector<FontFace*>& chain, hb_language_t language) {
    ShapedLine out;
    if (line.empty() || chain.empty()) return out;

    const BidiLine bidi = resolveBidiLevels(line);
    const std::vector<TextRun> runs = itemizeLine(line, bidi.levels, chain);
    std::vector<uint8_t> runLevels;
    runLevels.reserve(runs.size());
    for (const TextRun& r : runs) runLevels.push_back(r.level);

    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    // A locale-independent language keeps the output the same on every machine.
    if (language == HB_LANGUAGE_INVALID) language = hb_language_from_string("und", -1);
    static_assert(sizeof(char32_t) == sizeof(uint32_t));
    const auto* text = reinterpret_cast<const uint32_t*>(line.data());

    hb_position_t pen = 0;  // 26.6 pixels, summed exactly
    // HarfBuzz returns the glyphs of a right-to-left run already in visual order, so adding up
    // advances is enough and nothing is reversed here.
    for (std::size_t index : visualRunOrder(runLevels)) {
        const TextRun& run = runs[index];
        hb_buffer_t* b = buffer.get();
        // Clearing also drops direction, script and language, so they must be set again for each
        // run.
        hb_buffer_clear_contents(b);
        // The whole line goes in as context so joining sees across run edges.
        hb_buffer_add_codepoints(b, text, static_cast<int>(line.size()),
                                 static_cast<unsigned>(run.start), static_cast<int>(run.length));
        hb_buffer_set_direction(b, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(b, run.script);
        hb_buffer_set_language(b, language);
        int flags = HB_BUFFER_FLAG_DEFAULT;
        if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
        if (run.start + run.length == line.size()) flags |= HB_BUFFER_FLAG_EOT;
        hb_buffer_set_flags(b, static_cast<hb_buffer_flags_t>(flags));
        hb_shape(run.face->hbFont(), b, nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, nullptr);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.face = run.face;
            sg.glyph = info[g].codepoint;
            // The offset shifts this glyph alone and stays out of the pen: pen 640 with offset 32
            // gives x = 10.5.
            sg.x = static_cast<float>(pen + pos[g].x_offset) / 64.0f;
            sg.yOffset = pos[g].y_offset / 64.0f;
            // Clusters index the whole line, not the run: with offsets {0, 2, 3}, cluster 1
            // becomes byte 2. offsets must hold at least one entry.
            const std::size_t cp = std::min<std::size_t>(info[g].cluster, offsets.size() - 1);
            sg.cluster = offsets[cp];
            out.glyphs.push_back(sg);
            pen += pos[g].x_advance;
        }
    }
    // A negative sum of advances is reported as zero width.
    out.width = std::max(0.0f, static_cast<float>(pen) / 64.0f);
    return out;
}

}  // namespace engine
