/*
 * Checks, escapes and cleans UTF-8 text byte by byte, holding no state between calls. The validity
 * check decodes each character and tests it against the XML 1.0 ranges. The log cleaner runs that
 * same check on one character at a time, so both agree on what broken UTF-8 is. Escaping does no
 * checking, so a writer has to validate its text first.
 */
#include "engine/io/XmlText.h"

#include <cstdint>

namespace engine {
namespace {

// Below 0x20 only tab, line feed and carriage return pass. 0xFFFE and 0xFFFF fall between the last
// two ranges and fail.
bool allowedCodePoint(std::uint32_t c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    if (c <= 0xD7FF) return true;
    if (c < 0xE000) return false;  // surrogates
    if (c <= 0xFFFD) return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

}  // namespace

bool XmlText::isValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto b0 = static_cast<std::uint8_t>(text[i]);
        std::uint32_t cp;
        std::size_t len;
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            len = 2;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            len = 3;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            len = 4;
        } else {
            return false;
        }
        // A character cut off by the end of the text is invalid; testing here also keeps the loop
        // below inside the text.
        if (i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            auto b = static_cast<std::uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms encode a character in more bytes than it needs.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0 with len 2, below kMin[2] = 0x80, so they fail although 0
        // fits in one byte.
        if (cp < kMin[len] || !allowedCodePoint(cp)) return false;
        i += len;
    }
    return true;
}

std::string XmlText::printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto b0 = static_cast<std::uint8_t>(text[i]);
        // The length is only a guess from the lead byte: a stray continuation byte gets 4 and is
        // then turned down by isValid.
        std::size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : 4;
        const bool control = b0 < 0x20 || b0 == 0x7F;
        if (!control && i + len <= text.size() && isValid(text.substr(i, len))) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // Skipping one byte, not len, saves what follows: C3 followed by 'A' gives "?A".
            out += '?';
            i += 1;
        }
    }
    return out;
}

void XmlText::appendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        if (attribute && c == '\t') {
            out += "&#9;";
            continue;
        }
        if (attribute && c == '\n') {
            out += "&#10;";
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
                break;
        }
    }
}

}  // namespace engine
