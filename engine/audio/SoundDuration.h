// Reads how long a sound lasts from its bytes without decoding it: MP3
// (libmpg123's gapless length: the encoder's delay and padding left out, as a
// player plays it), RIFF WAVE, and Ogg Vorbis. The silent audio backend times
// its sounds with this.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Seconds of sound in `bytes`, or nothing when the format is not one of the
// above or the data is damaged beyond reading a length.
std::optional<double> soundDuration(std::span<const uint8_t> bytes);

}  // namespace engine
