#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MixLimiter::MixLimiter(int channels, int rate, float ceiling, float makeup)
    : channels_(std::max(channels, 1)),
      ceiling_(ceiling),
      makeup_(makeup),
      // Back to full gain with a 100 ms time constant: quick enough not to duck the next
      // word, slow enough not to flutter on a held chord.
      release_(1.0f - std::exp(-1.0f / (0.1f * static_cast<float>(std::max(rate, 1))))),
      delayed_(static_cast<std::size_t>(kLookahead * channels_), 0.0f),
      wanted_(kLookahead, 1.0f),
      held_(kLookahead, 1.0f),
      scratch_(static_cast<std::size_t>(channels_), 0.0f) {}

// The gain for frame n is the mean, over kLookahead frames, of the least gain that any frame
// of the kLookahead from it on wants. Every term of that mean sees the loudest frame near n,
// so that frame gets at most the gain it needs, and the gain still glides into it.
void MixLimiter::frame(float* inOut) {
    float peak = 0.0f;
    float* in = &delayed_[pos_ * channels_];
    for (int c = 0; c < channels_; ++c) {
        in[c] = inOut[c] * makeup_;
        peak = std::max(peak, std::fabs(in[c]));
    }
    wanted_[pos_] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    held_[pos_] = *std::min_element(wanted_.begin(), wanted_.end());
    float sum = 0.0f;
    for (float h : held_) sum += h;
    float target = std::min(sum / kLookahead, 1.0f);
    // Down at once (the mean already glides), back up slowly; never above the target.
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
    if (target - gain_ < 1e-5f) gain_ = target;  // the last 0.0001 dB; floats would crawl
    lowestGain_ = std::min(lowestGain_, gain_);
    if (gain_ < 0.9886f) ++limitedFrames_;  // more than 0.1 dB down
    pos_ = (pos_ + 1) % kLookahead;
    // The oldest frame kept, kLookahead - 1 frames back, is the one this gain is for.
    const float* out = &delayed_[pos_ * channels_];
    for (int c = 0; c < channels_; ++c) inOut[c] = out[c];
}

void MixLimiter::process(float* samples, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float* f = samples + i * channels_;
        frame(f);
        for (int c = 0; c < channels_; ++c) f[c] *= gain_;
    }
}

void MixLimiter::process(int16_t* samples, std::size_t frames) {
    float* f = scratch_.data();
    for (std::size_t i = 0; i < frames; ++i) {
        int16_t* s = samples + i * channels_;
        for (int c = 0; c < channels_; ++c) f[c] = s[c] / 32768.0f;
        frame(f);
        for (int c = 0; c < channels_; ++c) {
            float v = std::round(f[c] * gain_ * 32768.0f);
            s[c] = static_cast<int16_t>(std::clamp(v, -32767.0f, 32767.0f));
        }
    }
}

}  // namespace engine
