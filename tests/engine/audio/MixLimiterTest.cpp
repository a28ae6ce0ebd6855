/*
 * Feeds synthetic stereo sound through the limiter and checks the samples that come back in the
 * same buffer. Three cases cover it: a quiet signal that must come out exact but late, float
 * bursts whose gain is recorded frame by frame, and a 16-bit square wave already at full scale.
 * The buffers are interleaved left and right, so a frame is two samples and the counts passed to
 * process are half the vector sizes.
 */
#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

float tone(int n, float hz, float amplitude) {
    return amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(n) / kRate);
}

TEST(MixLimiter, QuietSoundPassesUnchangedButLater) {
    MixLimiter limiter(2, kRate, kCeiling, 4.0f);
    std::vector<float> in, out;
    for (int n = 0; n < 4000; ++n) {
        in.push_back(tone(n, 440, 0.2f));  // 0.8 after the makeup gain
        in.push_back(tone(n, 660, -0.2f));
    }
    // process works in place, so the input is kept apart for the comparison.
    out = in;
    limiter.process(out.data(), out.size() / 2);
    int lag = limiter.latencyFrames();
    // The lag is in frames, so it is doubled to index interleaved samples. The last 2 * lag inputs
    // are still inside the limiter and have no output to compare.
    for (std::size_t i = 0; i + 2 * lag < in.size(); ++i)
        ASSERT_FLOAT_EQ(out[i + 2 * lag], 4.0f * in[i]) << i;
    EXPECT_EQ(limiter.gain(), 1.0f);
}

// Bursts far past full scale (prompts, music and effects at once): nothing passes the
// ceiling, the gain glides rather than jumps, and it is back to 1 once the burst is over.
TEST(MixLimiter, HoldsBurstsUnderTheCeilingSmoothly) {
    MixLimiter limiter(2, kRate, kCeiling, 1.0f);
    std::vector<float> gains;
    float peakOut = 0;
    const int frames = kRate * 2;
    std::vector<float> block;
    for (int start = 0; start < frames; start += 512) {
        block.clear();
        for (int n = start; n < start + 512; ++n) {
            // The second burst starts about 500 frames after the first ends. From frame 9600 on
            // the signal peaks at no more than 0.3 + 0.1 = 0.4, which leaves over a second and a
            // half for the gain to recover.
            bool burst = (n > 4000 && n < 9000) || (n > 9500 && n < 9600);
            float a = burst ? 3.0f : 0.3f;
            block.push_back(tone(n, 220, a) + tone(n, 1250, a / 3));
            block.push_back(tone(n, 330, a));
        }
        for (std::size_t i = 0; i < block.size(); i += 2) {
            // One frame per call lets the gain be read after each frame, and shows that the
            // limiter carries its state from call to call.
            limiter.process(block.data() + i, 1);
            gains.push_back(limiter.gain());
            peakOut = std::max({peakOut, std::fabs(block[i]), std::fabs(block[i + 1])});
        }
    }
    EXPECT_LE(peakOut, kCeiling * 1.0001f);
    EXPECT_GT(peakOut, kCeiling * 0.95f) << "limited far more than needed";
    float lowest = *std::min_element(gains.begin(), gains.end());
    float largestDrop = 0;
    for (std::size_t i = 1; i < gains.size(); ++i)
        largestDrop = std::max(largestDrop, gains[i - 1] - gains[i]);
    // An even glide over the lookahead sets the steepest allowed step. The left channel can reach
    // 3 + 1 = 4, which needs a gain near 0.891 / 4 = 0.22, so one frame may drop it by about 0.78
    // / kLookahead, plus 1% slack.
    EXPECT_LT(largestDrop, (1.0f - lowest) / MixLimiter::kLookahead * 1.01f + 1e-6f);
    EXPECT_GT(gains.back(), 0.999f);
}

TEST(MixLimiter, SixteenBitMixWithMakeupNeverReachesFullScale) {
    MixLimiter limiter(2, kRate, kCeiling, 4.0f);
    // A 16-bit sum mixed 12 dB down that already sits at full scale: 4 times over after makeup.
    std::vector<int16_t> mix;
    for (int n = 0; n < 20000; ++n) {
        // Flips sign every 50 frames, a 441 Hz square wave using both 16-bit extremes.
        int16_t s = (n / 50) % 2 ? 32767 : -32768;
        mix.push_back(s);
        mix.push_back(static_cast<int16_t>(n % 7 == 0 ? 0 : s / 2));
    }
    limiter.process(mix.data(), mix.size() / 2);
    int peak = 0;
    for (int16_t s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // 0.891 * 32768 rounds to 29196, and one more step is allowed for rounding. The lower bound
    // that follows catches a limiter that passes by muting the mix.
    EXPECT_LE(peak, static_cast<int>(std::lround(kCeiling * 32768)) + 1);
    EXPECT_GT(peak, 25000);
}

}  // namespace
}  // namespace engine
