// UTF-8 decoding that never fails: each ill-formed sequence becomes one U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedText {
    std::u32string codepoints;
    std::vector<uint32_t> offsets;  // byte offset in the input of each code point
};

// Decodes text; overlong forms, surrogates, values past U+10FFFF and truncated or
// stray bytes each become U+FFFD (one per maximal ill-formed subpart).
DecodedText decodeUtf8(std::string_view text);

}  // namespace engine
