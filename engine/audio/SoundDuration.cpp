#include "engine/audio/SoundDuration.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t le64(const uint8_t* p) {
    return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
}

bool startsWith(std::span<const uint8_t> b, std::size_t at, const char* magic) {
    std::size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// --- RIFF WAVE: the data chunk's size over the byte rate in "fmt ".
std::optional<double> wavDuration(std::span<const uint8_t> b) {
    uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(b.data() + at + 4);
        if (startsWith(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
            byteRate = le32(b.data() + at + 8 + 8);
        } else if (startsWith(b, at, "data")) {
            if (byteRate == 0) return std::nullopt;
            // A truncated file plays what it holds.
            uint64_t have = b.size() - (at + 8);
            return double(size < have ? size : have) / byteRate;
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
    return std::nullopt;
}

// --- Ogg Vorbis: the last page's granule position counts samples; the
// identification header gives the sample rate.
std::optional<double> oggDuration(std::span<const uint8_t> b) {
    // The first page holds the identification packet right after its segment table.
    if (b.size() < 27) return std::nullopt;
    std::size_t headerEnd = 27 + b[26];
    if (!startsWith(b, headerEnd, "\x01vorbis") || b.size() < headerEnd + 16) return std::nullopt;
    uint32_t rate = le32(b.data() + headerEnd + 12);
    if (rate == 0) return std::nullopt;
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (startsWith(b, at, "OggS")) {
            uint64_t granule = le64(b.data() + at + 6);
            if (granule == ~uint64_t(0)) continue;  // a page where no packet ends
            return double(granule) / rate;
        }
    }
    return std::nullopt;
}

// --- MPEG audio (MP3): walk frame headers and count samples, which is exact
// for constant and variable bit rates alike.
struct MpegFrame {
    uint32_t length = 0;   // bytes, header included
    uint32_t samples = 0;  // per channel
    uint32_t rate = 0;
};

bool parseMpegHeader(const uint8_t* p, MpegFrame& f) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    static const uint16_t kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const uint32_t kRates[3] = {44100, 48000, 32000};
    bool mpeg1 = version == 3;
    int layerIdx = 3 - layer;  // 0: I, 1: II, 2: III
    uint32_t bitrate = kBitrates[mpeg1 ? 0 : 1][layerIdx][bitrateIndex] * 1000u;
    f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    if (layerIdx == 0) {
        f.samples = 384;
        f.length = (12 * bitrate / f.rate + padding) * 4;
    } else {
        f.samples = (layerIdx == 2 && !mpeg1) ? 576 : 1152;
        f.length = f.samples / 8 * bitrate / f.rate + padding;
    }
    return f.length >= 4;
}

std::optional<double> mpegDuration(std::span<const uint8_t> b) {
    std::size_t at = 0;
    // Skip ID3v2 tags (the size is stored 7 bits per byte).
    while (startsWith(b, at, "ID3") && b.size() >= at + 10) {
        uint32_t size = (b[at + 6] & 0x7F) << 21 | (b[at + 7] & 0x7F) << 14 |
                        (b[at + 8] & 0x7F) << 7 | (b[at + 9] & 0x7F);
        at += 10 + size + ((b[at + 5] & 0x10) ? 10 : 0);
    }
    // Find the first header that the next header confirms, so that stray
    // 0xFF bytes in junk before the audio are not taken for a frame.
    const std::size_t searchLimit = at + 64 * 1024;
    MpegFrame f;
    for (; at + 4 <= b.size() && at < searchLimit; ++at) {
        if (!parseMpegHeader(b.data() + at, f)) continue;
        MpegFrame next;
        std::size_t nextAt = at + f.length;
        if (nextAt == b.size() ||
            (nextAt + 4 <= b.size() && parseMpegHeader(b.data() + nextAt, next)))
            break;
    }
    if (at + 4 > b.size() || at >= searchLimit) return std::nullopt;
    double seconds = 0;
    int frames = 0;
    // An encoder's Xing/Info tag rides in a first frame that players skip.
    std::size_t tagArea = std::min<std::size_t>({f.length, 64, b.size() - at});
    for (std::size_t i = 4; i + 4 <= tagArea; ++i) {
        if (startsWith(b, at + i, "Xing") || startsWith(b, at + i, "Info")) {
            at += f.length;
            break;
        }
    }
    while (at + 4 <= b.size() && parseMpegHeader(b.data() + at, f)) {
        // A frame cut short by the end of the file still plays its part.
        std::size_t have = b.size() - at;
        double part = have < f.length ? double(have) / f.length : 1.0;
        seconds += part * f.samples / f.rate;
        ++frames;
        at += f.length;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

}  // namespace

std::optional<double> soundDuration(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return wavDuration(bytes);
    if (startsWith(bytes, 0, "OggS")) return oggDuration(bytes);
    return mpegDuration(bytes);
}

}  // namespace engine
