#include "engine/text/TextItemizer.h"

#include "engine/text/FontFace.h"

namespace engine {
namespace {

bool isRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Characters that belong to the character before them and must stay in its run.
bool continuesCluster(hb_unicode_funcs_t* uf, char32_t cp) {
    if (cp == 0x200C || cp == 0x200D) return true;  // zero-width (non-)joiner
    if ((cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) return true;
    switch (hb_unicode_general_category(uf, cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// Invisible controls that shaping removes (joiners, direction marks, embeddings and
// isolates, variation selectors); no font needs a glyph for them.
bool ignorable(char32_t cp) {
    return cp == 0x00AD || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

bool covers(const FontFace* face, const std::u32string& line, std::size_t a, std::size_t b) {
    for (std::size_t i = a; i < b; ++i) {
        if (!ignorable(line[i]) && !face->has(line[i])) return false;
    }
    return true;
}

}  // namespace

std::vector<TextRun> itemizeLine(const std::u32string& line, const std::vector<uint8_t>& levels,
                                 const std::vector<FontFace*>& chain) {
    std::vector<TextRun> runs;
    const std::size_t n = line.size();
    if (n == 0 || chain.empty()) return runs;
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();

    // Scripts: common characters (spaces, digits, punctuation) and marks take the
    // script of their neighbour at the same level, so they shape with it.
    std::vector<hb_script_t> scripts(n);
    for (std::size_t i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(uf, line[i]);
        if (isRealScript(s))
            scripts[i] = s;
        else if (i > 0 && levels[i] == levels[i - 1])
            scripts[i] = scripts[i - 1];
        else
            scripts[i] = HB_SCRIPT_COMMON;
    }
    for (std::size_t i = n; i-- > 1;) {
        if (!isRealScript(scripts[i - 1]) && levels[i - 1] == levels[i]) {
            scripts[i - 1] = scripts[i];
        }
    }

    // Fonts, one per cluster (a base and the marks that follow it).
    std::vector<FontFace*> faces(n, nullptr);
    FontFace* previous = nullptr;
    for (std::size_t a = 0; a < n;) {
        std::size_t b = a + 1;
        while (b < n && continuesCluster(uf, line[b])) ++b;
        FontFace* chosen = nullptr;
        // Spaces and punctuation stay in the font of the run they sit in, so a
        // sentence in a fallback font is not cut at every space.
        if (previous && !isRealScript(hb_unicode_script(uf, line[a])) &&
            covers(previous, line, a, b)) {
            chosen = previous;
        }
        for (std::size_t f = 0; !chosen && f < chain.size(); ++f) {
            if (covers(chain[f], line, a, b)) chosen = chain[f];
        }
        for (std::size_t f = 0; !chosen && f < chain.size(); ++f) {
            if (chain[f]->has(line[a])) chosen = chain[f];
        }
        // Nobody has it: the primary font's missing-glyph box.
        if (!chosen) chosen = chain[0];
        for (std::size_t i = a; i < b; ++i) faces[i] = chosen;
        previous = chosen;
        a = b;
    }

    for (std::size_t i = 0; i < n; ++i) {
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.face == faces[i] && last.script == scripts[i] && last.level == levels[i]) {
                ++last.length;
                continue;
            }
        }
        runs.push_back({i, 1, faces[i], scripts[i], levels[i]});
    }
    return runs;
}

}  // namespace engine
