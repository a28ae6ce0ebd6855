#include "engine/text/Bidi.h"

#include <algorithm>
#include <limits>

#include <fribidi.h>

namespace engine {

BidiLine resolveBidiLevels(const std::u32string& line) {
    BidiLine out;
    // FriBidi counts in its own signed index type; a line that long is no label.
    if (line.empty() || line.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return out;
    const auto n = static_cast<FriBidiStrIndex>(line.size());
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* text = reinterpret_cast<const FriBidiChar*>(line.data());

    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 0);
    fribidi_get_bidi_types(text, n, types.data());
    fribidi_get_bracket_types(text, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                            levels.data()) == 0) {
        out.levels.assign(line.size(), 0);  // only when memory runs out: plain left to right
        return out;
    }
    // No reordering here (runs are reordered after itemising): this applies the rule
    // that puts trailing white space back at the paragraph level.
    if (fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, nullptr) ==
        0) {
        out.levels.assign(line.size(), 0);
        return out;
    }
    out.paragraphLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    out.levels.assign(levels.begin(), levels.end());
    return out;
}

std::vector<std::size_t> visualRunOrder(const std::vector<uint8_t>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (levels.empty()) return order;
    const int maxLevel = *std::max_element(levels.begin(), levels.end());
    int minOdd = maxLevel + 1;
    for (uint8_t l : levels) {
        if (l % 2 == 1) minOdd = std::min<int>(minOdd, l);
    }
    for (int level = maxLevel; level >= minOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    }
    return order;
}

}  // namespace engine
