// A look-ahead peak limiter for the mixed output. SDL_mixer sums its channels into 16 bits
// with saturation, so a spoken prompt, the music and two effects at once clip. The backend
// mixes with headroom (every volume scaled down) and this puts the level back (`makeup`),
// lowering the gain smoothly only where the sum would pass `ceiling`: loudness and the balance
// between speech, music and effects stay as the pack has them, and no sample reaches full
// scale. Output is delayed by latencyFrames() frames. Not thread-safe: one audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MixLimiter {
  public:
    // channels: interleaved channels per frame (>= 1); rate: frames per second; ceiling: the
    // highest magnitude let out (full scale 1.0); makeup: gain applied before limiting.
    MixLimiter(int channels, int rate, float ceiling, float makeup);

    // Limits `frames` interleaved frames in place (full scale 1.0).
    void process(float* samples, std::size_t frames);
    // The same on signed 16-bit samples (full scale 32768).
    void process(int16_t* samples, std::size_t frames);

    int channels() const { return channels_; }
    int latencyFrames() const { return kLookahead - 1; }
    // The gain applied to the latest frame let out (1 when the limiter is idle).
    float gain() const { return gain_; }
    // Since construction: the least gain applied, and how many frames were let out more than
    // 0.1 dB down.
    float lowestGain() const { return lowestGain_; }
    std::size_t limitedFrames() const { return limitedFrames_; }

    // Frames of look-ahead: about 1.5 ms at 44.1 kHz, short enough not to be heard as delay.
    static constexpr int kLookahead = 64;

  private:
    void frame(float* inOut);

    int channels_;
    float ceiling_, makeup_;
    float release_;  // per frame: how much of the way back to the wanted gain
    float gain_ = 1.0f;
    float lowestGain_ = 1.0f;
    std::size_t limitedFrames_ = 0;
    std::size_t pos_ = 0;
    std::vector<float> delayed_;  // kLookahead frames of input, after makeup
    std::vector<float> wanted_;   // per frame: the gain that frame needs alone
    std::vector<float> held_;     // per frame: the least wanted gain of the look-ahead
    std::vector<float> scratch_;  // one frame as floats, for the 16-bit path
};

}  // namespace engine
