// Sound files to 16-bit samples for the OpenAL backend: MP3 through libmpg123 in gapless mode
// (the encoder's delay and padding left out, so a looped track joins without a gap and a sound
// lasts as long as the silent backend times it), Ogg Vorbis through libvorbisfile, RIFF WAVE
// (8, 16, 24 or 32-bit integer or 32-bit float PCM) read here. Mono or stereo; one decoder is
// read by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SoundDecoder {
  public:
    virtual ~SoundDecoder() = default;

    // The decoder for `path` by its bytes, not its name; null with `why` set when the file is
    // missing (Missing) or not a sound we read (Undecodable).
    static std::unique_ptr<SoundDecoder> open(const std::string& path, AudioLoadResult& why);

    int rate() const { return rate_; }
    int channels() const { return channels_; }  // 1 or 2

    // Up to `frames` frames of interleaved samples into `out`; fewer only at the end (0 there,
    // or when the data is damaged past that point).
    virtual std::size_t read(int16_t* out, std::size_t frames) = 0;
    // Back to the first frame, for a loop; false when the file cannot go back.
    virtual bool rewind() = 0;

    // The whole sound, interleaved.
    std::vector<int16_t> readAll();

  protected:
    int rate_ = 0;
    int channels_ = 0;
};

}  // namespace engine
