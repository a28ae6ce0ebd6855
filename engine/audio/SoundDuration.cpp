#include "engine/audio/SoundDuration.h"

#include <mpg123.h>  // MP3 lengths, gapless

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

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

// --- MPEG audio (MP3): libmpg123 walks every frame (without decoding it) and, in gapless
// mode, leaves out the encoder's delay and padding that its LAME/Info tag records, so the
// length is what a decoder plays: "Other button.mp3" lasts 0.1000 s, not the 0.1306 s its
// frames hold.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
};

mpg123_ssize_t readMemory(void* handle, void* out, std::size_t size) {
    auto* m = static_cast<MemoryStream*>(handle);
    std::size_t n = std::min(size, m->bytes.size() - m->at);
    if (n) std::memcpy(out, m->bytes.data() + m->at, n);
    m->at += n;
    return static_cast<mpg123_ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(handle);
    off_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<off_t>(m->at)
                 : whence == SEEK_END ? static_cast<off_t>(m->bytes.size())
                                      : -1;
    if (base < 0 || offset > static_cast<off_t>(m->bytes.size()) - base || base + offset < 0)
        return -1;
    m->at = static_cast<std::size_t>(base + offset);
    return static_cast<off_t>(m->at);
}

std::optional<double> mpegDuration(std::span<const uint8_t> b) {
    static const bool ready = mpg123_init() == MPG123_OK;  // needed before 1.27 only
    if (!ready || b.empty()) return std::nullopt;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> h(mpg123_new(nullptr, nullptr),
                                                               mpg123_delete);
    if (!h) return std::nullopt;
    MemoryStream stream{b};
    long rate = 0;
    int channels = 0, encoding = 0;
    // Quiet: a damaged file is the caller's to report, once, by name.
    if (mpg123_param(h.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_replace_reader_handle(h.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK)
        return std::nullopt;
    bool known = mpg123_getformat(h.get(), &rate, &channels, &encoding) == MPG123_OK && rate > 0 &&
                 mpg123_scan(h.get()) == MPG123_OK;
    off_t samples = known ? mpg123_length(h.get()) : off_t(-1);
    mpg123_close(h.get());
    if (samples <= 0) return std::nullopt;
    return double(samples) / double(rate);
}

}  // namespace

std::optional<double> soundDuration(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return wavDuration(bytes);
    if (startsWith(bytes, 0, "OggS")) return oggDuration(bytes);
    return mpegDuration(bytes);
}

}  // namespace engine
