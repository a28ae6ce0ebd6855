// A small bidirectional algorithm for one line: enough for right-to-left text
// mixed with numbers and Latin words (Arabic with Latin digits, a Latin word in
// Hebrew). It follows the weak, neutral and implicit rules and the reordering of
// the Unicode bidi algorithm, without explicit embeddings or isolates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class BidiClass : uint8_t { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

// The bidi class of a code point, derived from its script and general category.
BidiClass bidiClassOf(char32_t codepoint);

struct BidiLine {
    int paragraphLevel = 0;       // 0 left-to-right, 1 right-to-left
    std::vector<uint8_t> levels;  // embedding level per code point; odd = right-to-left
};

// Resolves levels for one line; the first strong character sets its direction.
BidiLine resolveBidiLevels(const std::u32string& line);

// Visual order (left to right) of runs given in logical order with their levels.
std::vector<std::size_t> visualRunOrder(const std::vector<uint8_t>& runLevels);

}  // namespace engine
