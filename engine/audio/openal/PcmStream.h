// A sound file as 16-bit PCM, read in pieces: MP3 through libmpg123 (gapless, so a looped
// track joins without the encoder's silence) and RIFF WAVE (16-bit PCM). For the OpenAL
// backend, which streams music and holds each effect as one buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PcmStream {
  public:
    // Null when the file cannot be opened or is not a sound this reads (`missing` then says
    // whether there was no file at all).
    static std::unique_ptr<PcmStream> open(const std::string& path, bool* missing = nullptr);
    virtual ~PcmStream() = default;

    int rate() const { return rate_; }
    int channels() const { return channels_; }  // 1 or 2
    // Up to `frames` frames (interleaved samples, channels() per frame) appended to out; the
    // count read, 0 at the end (or on a decoding error, after what decoded well).
    virtual std::size_t read(std::vector<int16_t>& out, std::size_t frames) = 0;
    // Back to the first frame; false when the file cannot go back.
    virtual bool rewind() = 0;

    // The whole file, from where the stream stands.
    std::vector<int16_t> readAll();

  protected:
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace engine
