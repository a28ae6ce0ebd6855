/*
 * Turns bytes into Base64 text and back. Encoding packs three bytes into a 24-bit number and
 * writes it as four six-bit symbols. Decoding uses a reverse table built from the same alphabet,
 * gathers six bits per symbol and puts out a byte whenever eight are ready.
 */
#include "engine/io/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = std::int8_t(i);
    return t;
}
constexpr auto kTable = makeTable();

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended into its
    // neighbours.
    auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(std::uint8_t(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: "M" alone becomes "TQ==".
        std::uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[n >> 18];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// out is filled along the way, so after false it may hold a decoded beginning.
bool Base64::decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        std::int8_t v = kTable[static_cast<unsigned char>(c)];
        if (v < 0 || padding > 0) return false;  // garbage, or data after the padding
        ++symbols;
        // Old bits just shift out at the top; the mask below picks the one byte wanted.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (padding > 2) return false;
    // Unpadded input is accepted; padded input must fill whole quads.
    if (padding > 0 && symbols % 4 != 0) return false;
    // A single symbol left over has six bits, too few for a byte: five symbols without padding
    // give 5 % 4 = 1 and fail.
    return (symbols - static_cast<std::size_t>(padding)) % 4 != 1;
}

}  // namespace engine
