// The Unicode bidirectional algorithm for one line, by FriBidi: explicit
// embeddings and isolates, paired brackets, weak and neutral types, implicit
// levels and the line rules, so mixed right-to-left and left-to-right text reads
// as any conforming system shows it. Internal to engine/text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct BidiLine {
    int paragraphLevel = 0;       // 0 left-to-right, 1 right-to-left
    std::vector<uint8_t> levels;  // resolved level per code point; odd = right-to-left
};

// Resolves the levels of one line, taken as a paragraph of its own: its first strong
// character outside isolates sets its direction (left to right when it has none).
// Trailing white space and isolate controls go back to the paragraph level.
BidiLine resolveBidiLevels(const std::u32string& line);

// Visual order (left to right) of runs given in logical order with their levels:
// every stretch at or above each level, from the highest down to the lowest odd one,
// is reversed. Runs are shaped in their own direction, so their contents stay put.
std::vector<std::size_t> visualRunOrder(const std::vector<uint8_t>& runLevels);

}  // namespace engine
