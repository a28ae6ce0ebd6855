/*
 * Decoding is one forward pass over the bytes. The lead byte gives the length of the sequence and
 * its top bits, and each continuation byte then appends six more. Both output arrays gain one
 * entry per turn of the loop, so offsets[k] is where codepoints[k] begins in the input.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The allowed range of the second byte depends on the first (Unicode table 3-7),
// which rules out overlong forms, surrogates and values past U+10FFFF.
bool secondByteOk(unsigned char lead, unsigned char b) {
    switch (lead) {
        case 0xE0:
            return b >= 0xA0 && b <= 0xBF;
        case 0xED:
            return b >= 0x80 && b <= 0x9F;
        case 0xF0:
            return b >= 0x90 && b <= 0xBF;
        case 0xF4:
            return b >= 0x80 && b <= 0x8F;
        default:
            return b >= 0x80 && b <= 0xBF;
    }
}

}  // namespace

DecodedText decodeUtf8(std::string_view text) {
    DecodedText out;
    // A code point takes at least one byte, so the byte count is an upper bound for both arrays.
    out.codepoints.reserve(text.size());
    out.offsets.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t start = i;
        const unsigned char lead = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            extra = -1;  // 0x80..0xC1, 0xF5..0xFF never start a sequence
        }
        // The lead is consumed whether valid or not, so each turn advances and the loop ends on
        // any input.
        ++i;
        bool ok = extra >= 0;
        for (int k = 0; ok && k < extra; ++k) {
            const bool valid =
                i < n && (k == 0 ? secondByteOk(lead, s[i]) : (s[i] >= 0x80 && s[i] <= 0xBF));
            // The failing byte is not consumed: the next turn reads it as a lead. E2 82 41 gives
            // U+FFFD at offset 0, then 'A' at offset 2.
            if (!valid) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i] & 0x3F);
            ++i;
        }
        out.codepoints.push_back(ok ? cp : kReplacement);
        out.offsets.push_back(static_cast<uint32_t>(start));
    }
    return out;
}

}  // namespace engine
