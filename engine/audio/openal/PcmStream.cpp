/*
 * Reads MP3 and 16-bit WAV files as interleaved samples behind one interface. PcmStream::open()
 * picks the reader by the file's first four bytes, and the reader's own open() checks the format
 * and sets the rate and channel count, so a stream that exists is ready to read. Each read() grows
 * the caller's vector and then trims it to the whole frames it got, which lets readAll() gather a
 * file by calling it until it gives 0.
 */
#include "engine/audio/openal/PcmStream.h"

#include <mpg123.h>  // MP3 decoding

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Owns its mpg123 handle from construction on; libmpg123 finds the frames and does the decoding.
class Mp3Stream : public PcmStream {
  public:
    static std::unique_ptr<PcmStream> open(const std::string& path) {
        // mpg123_init is a no-op since 1.27, and this is the only decoder that needs it.
        mpg123_init();
        int error = 0;
        mpg123_handle* h = mpg123_new(nullptr, &error);
        if (!h) return nullptr;
        mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
        // Every rate the decoder may meet, always 16-bit, so the format never changes mid-file.
        mpg123_format_none(h);
        for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_open(h, path.c_str()) != MPG123_OK ||
            mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK ||
            (channels != 1 && channels != 2)) {
            // No stream owns the handle yet, so this path has to free it itself.
            mpg123_delete(h);
            return nullptr;
        }
        auto s = std::unique_ptr<Mp3Stream>(new Mp3Stream(h));
        s->rate_ = int(rate);
        s->channels_ = channels;
        return s;
    }

    ~Mp3Stream() override {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }

    // Makes room for the full request, lets mpg123 write straight into it, then cuts off what was
    // not filled. `got` is in bytes: 4000 bytes of stereo are 1000 frames, so 2000 samples stay.
    std::size_t read(std::vector<int16_t>& out, std::size_t frames) override {
        const std::size_t at = out.size();
        out.resize(at + frames * std::size_t(channels_));
        std::size_t got = 0;
        const int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out.data() + at),
                                   frames * std::size_t(channels_) * 2, &got);
        (void)rc;  // MPG123_DONE or an error: what decoded is in `got`
        const std::size_t framesRead = got / (2 * std::size_t(channels_));
        out.resize(at + framesRead * std::size_t(channels_));
        return framesRead;
    }

    // mpg123_seek() gives the new position, or a negative number on failure.
    bool rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }

  private:
    explicit Mp3Stream(mpg123_handle* h) : handle_(h) {}
    mpg123_handle* handle_;
};

// Built byte by byte, so the host's byte order doesn't matter: 44 AC 00 00 in hex gives 44100. The
// casts come before the shifts because a top byte of 128 or more would not fit a signed int
// shifted by 24.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// RIFF WAVE, 16-bit PCM, mono or stereo: what the pack's tools write.
class WavStream : public PcmStream {
  public:
    // Walks the chunks until "data", skipping those it doesn't know. "fmt " has to come before
    // "data": until it is read the format is 0 and the check there fails. Running out of file
    // gives null.
    static std::unique_ptr<PcmStream> open(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        unsigned char header[12];
        if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) ||
            std::memcmp(header + 8, "WAVE", 4))
            return nullptr;
        int rate = 0, channels = 0, bits = 0, format = 0;
        for (;;) {
            unsigned char chunk[8];
            if (!in.read(reinterpret_cast<char*>(chunk), 8)) return nullptr;
            const uint32_t size = le32(chunk + 4);
            if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
                unsigned char f[16];
                if (!in.read(reinterpret_cast<char*>(f), 16)) return nullptr;
                format = f[0] | f[1] << 8;
                channels = f[2] | f[3] << 8;
                rate = int(le32(f + 4));
                bits = f[14] | f[15] << 8;
                // Skips the rest of a longer "fmt " chunk and the pad byte that follows an odd
                // size: 18 skips 2 bytes, and 17 skips 1 and the pad.
                in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
            } else if (!std::memcmp(chunk, "data", 4)) {
                if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0)
                    return nullptr;
                // The file now stands on the first sample, and the constructor records that
                // position as the place rewind() returns to.
                auto s = std::unique_ptr<WavStream>(new WavStream(std::move(in), size));
                s->rate_ = rate;
                s->channels_ = channels;
                return s;
            } else {
                in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
            }
        }
    }

    std::size_t read(std::vector<int16_t>& out, std::size_t frames) override {
        const std::size_t frameBytes = 2 * std::size_t(channels_);
        // Stops at the end of the data chunk, so chunks after it are not played as sound. Only
        // whole frames count: 10 bytes of stereo are 2 frames, and the last 2 bytes are left.
        std::size_t want = std::min<std::size_t>(frames, (bytes_ - read_) / frameBytes);
        const std::size_t at = out.size();
        out.resize(at + want * std::size_t(channels_));
        in_.read(reinterpret_cast<char*>(out.data() + at), std::streamsize(want * frameBytes));
        // A file shorter than its header says gives fewer bytes than asked; the count actually
        // read decides how much is kept.
        const std::size_t got = std::size_t(in_.gcount()) / frameBytes;
        out.resize(at + got * std::size_t(channels_));
        read_ += got * frameBytes;
        // Little-endian samples: the machines we build for all are.
        return got;
    }

    bool rewind() override {
        // A read that hit the end of the file leaves the stream failed, and seeking would then
        // fail as well.
        in_.clear();
        in_.seekg(start_);
        read_ = 0;
        return bool(in_);
    }

  private:
    WavStream(std::ifstream in, uint32_t bytes)
        : in_(std::move(in)), start_(in_.tellg()), bytes_(bytes) {}
    // Must stay declared before start_, which is initialised from this member's position.
    std::ifstream in_;
    std::streampos start_;
    std::size_t bytes_;
    std::size_t read_ = 0;
};

}  // namespace

// A directory, or a path that cannot be examined, counts as missing too. With `missing` false, a
// null result means that a file is there but its reader refused it.
std::unique_ptr<PcmStream> PcmStream::open(const std::string& path, bool* missing) {
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(path, ec);
    if (missing) *missing = !exists;
    if (!exists) return nullptr;
    // Zeroed so that a file shorter than four bytes still compares cleanly and goes to the MP3
    // reader.
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    if (!std::memcmp(magic, "RIFF", 4)) return WavStream::open(path);
    return Mp3Stream::open(path);
}

std::vector<int16_t> PcmStream::readAll() {
    std::vector<int16_t> all;
    // The body is empty because read() itself appends to `all`. An error partway ends the loop
    // like the end of the file does, keeping what was read before it.
    while (read(all, 16384) > 0) {
    }
    return all;
}

}  // namespace engine
