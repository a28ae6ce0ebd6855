/*
 * Looks at a file's first bytes, picks the MP3, Ogg or WAV decoder and delivers interleaved 16-bit
 * samples. Each decoder's static open sets rate_ and channels_ before handing the object out, and
 * read and rewind count on both; an open that fails drops the half-built decoder, whose destructor
 * frees what it had acquired. MP3 and Ogg are decoded from disk as read asks for frames, while a
 * WAV is held in memory whole and converted one sample at a time. Position is kept between reads,
 * so readAll carries on from wherever the last one stopped.
 */
#include "engine/audio/openal/SoundDecoder.h"

#include <mpg123.h>             // MP3
#include <vorbis/vorbisfile.h>  // Ogg Vorbis

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// --- MP3
class Mp3Decoder : public SoundDecoder {
  public:
    static std::unique_ptr<SoundDecoder> open(const std::string& path) {
        static const bool ready = mpg123_init() == MPG123_OK;  // needed before 1.27 only
        if (!ready) return nullptr;
        // Owned from the start, so each early return below closes and deletes the handle through
        // the destructor.
        std::unique_ptr<Mp3Decoder> d(new Mp3Decoder);
        d->h_ = mpg123_new(nullptr, nullptr);
        if (!d->h_) return nullptr;
        long rate = 0;
        int channels = 0, encoding = 0;
        // Quiet: a damaged file is the engine's to report, once, by name.
        if (mpg123_param(d->h_, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) != MPG123_OK ||
            mpg123_open(d->h_, path.c_str()) != MPG123_OK ||
            mpg123_getformat(d->h_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
            (channels != 1 && channels != 2))
            return nullptr;
        // Whatever the stream says later, we take 16-bit samples at its first rate.
        mpg123_format_none(d->h_);
        if (mpg123_format(d->h_, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK) return nullptr;
        d->rate_ = int(rate);
        d->channels_ = channels;
        // Kept because rewind opens the file again.
        d->path_ = path;
        return d;
    }
    ~Mp3Decoder() override {
        if (h_) {
            mpg123_close(h_);
            mpg123_delete(h_);
        }
    }
    std::size_t read(int16_t* out, std::size_t frames) override {
        const std::size_t bytesPerFrame = sizeof(int16_t) * std::size_t(channels_);
        std::size_t done = 0;
        while (done < frames) {
            std::size_t got = 0;
            int r = mpg123_read(h_, reinterpret_cast<unsigned char*>(out + done * channels_),
                                (frames - done) * bytesPerFrame, &got);
            // Counted before the result is looked at, so samples that arrive together with an end
            // or error code are kept. A stereo frame is 4 bytes: 4096 bytes are 1024 frames.
            done += got / bytesPerFrame;
            if (r == MPG123_NEW_FORMAT) continue;
            if (r != MPG123_OK || got == 0) break;  // the end, or damage: play what we have
        }
        return done;
    }
    // Opened afresh: a seek back to 0 starts the synthesis from the state the last frame left,
    // so the first samples of a loop's second time would differ from its first.
    bool rewind() override {
        mpg123_close(h_);
        long rate = 0;
        int channels = 0, encoding = 0;
        // The handle is the same one, so the gapless flag and the 16-bit output chosen in open
        // still hold. Rate and channels are compared again because the caller has set itself up
        // for the first ones; a file that has changed on disk since then fails the rewind.
        return mpg123_open(h_, path_.c_str()) == MPG123_OK &&
               mpg123_getformat(h_, &rate, &channels, &encoding) == MPG123_OK && rate == rate_ &&
               channels == channels_;
    }

  private:
    mpg123_handle* h_ = nullptr;
    std::string path_;
};

// --- Ogg Vorbis
class OggDecoder : public SoundDecoder {
  public:
    static std::unique_ptr<SoundDecoder> open(const std::string& path) {
        std::unique_ptr<OggDecoder> d(new OggDecoder);
        if (ov_fopen(path.c_str(), &d->file_) != 0) return nullptr;
        // Set only after ov_fopen succeeds, so the destructor never clears a file that did not
        // open.
        d->opened_ = true;
        const vorbis_info* info = ov_info(&d->file_, -1);
        if (!info || info->rate <= 0 || (info->channels != 1 && info->channels != 2))
            return nullptr;
        d->rate_ = int(info->rate);
        d->channels_ = info->channels;
        return d;
    }
    ~OggDecoder() override {
        if (opened_) ov_clear(&file_);
    }
    std::size_t read(int16_t* out, std::size_t frames) override {
        const std::size_t bytesPerFrame = sizeof(int16_t) * std::size_t(channels_);
        std::size_t done = 0;
        while (done < frames) {
            int section = 0;
            // One call may return far less than was asked, hence the loop. The cap of 65536 bytes
            // (16384 stereo frames) keeps a large request within the int that ov_read takes.
            long got = ov_read(&file_, reinterpret_cast<char*>(out + done * channels_),
                               int(std::min<std::size_t>((frames - done) * bytesPerFrame, 1 << 16)),
                               0 /* little-endian */, 2, 1 /* signed */, &section);
            if (got == OV_HOLE) continue;  // a gap in the pages: go on after it
            // 0 is the end and other negative codes are errors; either way the frames already
            // decoded are returned.
            if (got <= 0) break;
            done += std::size_t(got) / bytesPerFrame;
        }
        return done;
    }
    bool rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

  private:
    OggVorbis_File file_{};
    bool opened_ = false;
};

// --- RIFF WAVE
uint32_t le32(const uint8_t* p) {
    // Each byte is widened before the shift, since a top byte of 128 or more shifted by 24 would
    // overflow a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Walks the chunks once in open, then reads straight from the bytes it owns. begin_, end_ and at_
// are offsets, not pointers, so moving the vector into bytes_ leaves them valid.
class WavDecoder : public SoundDecoder {
  public:
    static std::unique_ptr<SoundDecoder> open(std::vector<uint8_t> bytes) {
        std::unique_ptr<WavDecoder> d(new WavDecoder);
        const uint8_t* b = bytes.data();
        const std::size_t size = bytes.size();
        int format = 0, bits = 0;
        // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE".
        std::size_t at = 12;
        // A chunk header takes 8 bytes, a four-letter name and a size. The test keeps body within
        // size, so size - body below cannot wrap.
        while (at + 8 <= size) {
            const uint32_t chunk = le32(b + at + 4);
            const std::size_t body = at + 8;
            if (std::memcmp(b + at, "fmt ", 4) == 0 && chunk >= 16 && body + 16 <= size) {
                format = le16(b + body);
                d->channels_ = le16(b + body + 2);
                d->rate_ = int(le32(b + body + 4));
                bits = le16(b + body + 14);
                // WAVE_FORMAT_EXTENSIBLE: the real format is the sub-format's first two bytes.
                if (format == 0xFFFE && chunk >= 26 && body + 26 <= size)
                    format = le16(b + body + 24);
            } else if (std::memcmp(b + at, "data", 4) == 0) {
                d->begin_ = body;
                // If the chunk claims 1000 bytes and 600 remain, end_ is body + 600.
                d->end_ = body + std::min<std::size_t>(
                                     chunk, size - body);  // a cut file plays what it holds
                // The format must come before the data: with no "fmt " chunk seen by now, format
                // is still 0 and the file is refused below.
                break;
            }
            // Chunk bodies are padded to an even length, so a size of 5 moves on by 6.
            at = body + std::size_t(chunk) + (chunk & 1);
        }
        const bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool real = format == 3 && bits == 32;
        // begin_ is 0 only when no data chunk was found, as the earliest body starts at 20.
        if (!d->begin_ || !(integer || real) || d->rate_ <= 0 ||
            (d->channels_ != 1 && d->channels_ != 2))
            return nullptr;
        d->bytesPerSample_ = bits / 8;
        d->real_ = real;
        d->at_ = d->begin_;
        d->bytes_ = std::move(bytes);
        return d;
    }
    std::size_t read(int16_t* out, std::size_t frames) override {
        const std::size_t frameBytes = std::size_t(bytesPerSample_) * std::size_t(channels_);
        // Whole frames only: 20 bytes left of 24-bit stereo, at 6 bytes a frame, give 3 frames and
        // the last 2 bytes are ignored.
        const std::size_t n = std::min(frames, (end_ - at_) / frameBytes);
        for (std::size_t i = 0; i < n * std::size_t(channels_); ++i, at_ += bytesPerSample_) {
            out[i] = sample(bytes_.data() + at_);
        }
        return n;
    }
    bool rewind() override {
        at_ = begin_;
        return true;
    }

  private:
    int16_t sample(const uint8_t* p) const {
        if (real_) {
            uint32_t bits = le32(p);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            if (!(f == f)) f = 0;  // NaN
            // Clamped first so that louder values saturate instead of wrapping: 1.0 and 2.5 both
            // give 32767, -1.0 gives -32767.
            return int16_t(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
        }
        // 8-bit WAV samples are unsigned around 128, so 128 becomes 0 and 255 becomes 32512. The
        // wider ones are signed little-endian, and their top two bytes are taken without rounding:
        // those at p + 1 for 24 bits, at p + 2 for 32.
        switch (bytesPerSample_) {
            case 1:
                return int16_t((int(p[0]) - 128) << 8);
            case 2:
                return int16_t(le16(p));
            case 3:
                return int16_t(le16(p + 1));
            default:
                return int16_t(le16(p + 2));
        }
    }

    std::vector<uint8_t> bytes_;
    std::size_t begin_ = 0, end_ = 0, at_ = 0;
    int bytesPerSample_ = 2;
    bool real_ = false;
};

}  // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const std::string& path, AudioLoadResult& why) {
    // Set ahead of each stage, so an early return already carries the right reason.
    why = AudioLoadResult::Missing;
    if (!FileUtils::regularFileExists(path)) return nullptr;
    why = AudioLoadResult::Undecodable;
    // Zeroed, so a file of 4 to 11 bytes compares against zeros past its end and cannot match
    // "WAVE".
    uint8_t head[12] = {};
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::size_t n = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (n < 4) return nullptr;
    } else {
        return nullptr;
    }
    std::unique_ptr<SoundDecoder> d;
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
        std::string text, error;
        if (!FileUtils::readFile(path, text, error)) return nullptr;
        d = WavDecoder::open(std::vector<uint8_t>(text.begin(), text.end()));
    } else if (std::memcmp(head, "OggS", 4) == 0) {
        d = OggDecoder::open(path);
    } else {
        // MP3 has no single signature to test, so whatever is left goes to mpg123, which refuses
        // what it cannot read.
        d = Mp3Decoder::open(path);
    }
    if (d) why = AudioLoadResult::Ok;
    return d;
}

std::vector<int16_t> SoundDecoder::readAll() {
    std::vector<int16_t> all;
    std::vector<int16_t> block(4096 * std::size_t(channels_));
    // A short block does not end the loop, only a read of 0 frames does. Just the n frames
    // delivered are appended, not the whole block.
    while (std::size_t n = read(block.data(), 4096)) {
        all.insert(all.end(), block.begin(), block.begin() + std::ptrdiff_t(n) * channels_);
    }
    return all;
}

}  // namespace engine
