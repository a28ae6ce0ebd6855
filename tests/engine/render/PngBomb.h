// A PNG file that is small on disk and huge decoded: one-bit grey, every pixel black.
// Written by hand (stored deflate blocks, our own CRC and Adler sums) so any test
// program can make one without linking a PNG writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

inline uint32_t pngCrc(const std::string& bytes) {
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline void putWord(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift));
}

inline void putChunk(std::string& out, const char* type, const std::string& data) {
    putWord(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putWord(out, pngCrc(typed));
}

// Writes the picture to path; width a multiple of 8. About height * width / 8 bytes on disk.
inline void writePngBomb(const std::string& path, uint32_t width, uint32_t height) {
    std::string ihdr;
    putWord(ihdr, width);
    putWord(ihdr, height);
    ihdr += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no filter, no lace
    const std::string raw(std::size_t(height) * (1 + width / 8), '\0');  // filter 0, black
    std::string z = "\x78\x01";
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z.append(raw, at, n);
    }
    putWord(z, 1 + (uint32_t(raw.size() % 65521) << 16));  // Adler-32 of zeros
    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

}  // namespace engine::test
