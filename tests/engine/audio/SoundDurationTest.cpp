#include "engine/audio/SoundDuration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<uint8_t> fixture(const std::string& name) {
    std::ifstream in(std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/audio/data/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expected lengths are the decoded sample counts (sox/mpg123) over the rate.
TEST(SoundDuration, MeasuresEachFormatLikeADecoder) {
    struct Case {
        const char* file;
        double seconds;
    } cases[] = {
        {"tone.wav", 5512.0 / 22050},
        {"tone.ogg", 11025.0 / 22050},
        {"tone.mp3", 12672.0 / 22050},  // 22 frames of 576 samples
        {"vbr.mp3", 12672.0 / 22050},   // its Xing frame holds no sound
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty()) << c.file;
        auto length = soundDuration(bytes);
        ASSERT_TRUE(length.has_value()) << c.file;
        EXPECT_NEAR(*length, c.seconds, 1e-4) << c.file;
    }
}

TEST(SoundDuration, TruncatedFilesPlayWhatTheyHold) {
    std::vector<uint8_t> mp3 = fixture("tone.mp3");
    mp3.resize(mp3.size() / 2);
    auto half = soundDuration(mp3);
    ASSERT_TRUE(half.has_value());
    EXPECT_NEAR(*half, 12672.0 / 22050 / 2, 0.03);

    std::vector<uint8_t> wav = fixture("tone.wav");
    wav.resize(44 + 2 * 2205);  // header and 0.1 s of 16-bit mono
    auto tenth = soundDuration(wav);
    ASSERT_TRUE(tenth.has_value());
    EXPECT_NEAR(*tenth, 0.1, 1e-6);
}

TEST(SoundDuration, RejectsWhatIsNotSound) {
    std::vector<std::vector<uint8_t>> junk = {
        {},
        fixture("corrupt.mp3"),
        std::vector<uint8_t>(4096, 0xFF),  // sync bits everywhere, no valid header
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
        {'O', 'g', 'g', 'S', 0, 0},
        {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F},  // a tag claiming 256 MB
    };
    for (std::size_t i = 0; i < junk.size(); ++i) {
        EXPECT_FALSE(soundDuration(junk[i]).has_value()) << "case " << i;
    }
    // A WAV header with a zero byte rate must not divide by zero.
    std::vector<uint8_t> wav = fixture("tone.wav");
    for (int i = 28; i < 32; ++i) wav[i] = 0;
    EXPECT_FALSE(soundDuration(wav).has_value());
}

// Every prefix and a byte flipped at every place: lengths stay finite and
// nothing reads past the end (run under a sanitizer to see the latter).
TEST(SoundDuration, SurvivesCutAndDamagedFiles) {
    for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3", "vbr.mp3"}) {
        std::vector<uint8_t> bytes = fixture(name);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
            auto length = soundDuration(cut);
            if (length) {
                ASSERT_TRUE(std::isfinite(*length) && *length >= 0) << name << " " << n;
            }
            std::vector<uint8_t> damaged = bytes;
            damaged[n] ^= 0xA5;
            length = soundDuration(damaged);
            if (length) {
                ASSERT_TRUE(std::isfinite(*length) && *length >= 0) << name << " " << n;
            }
        }
    }
}

}  // namespace
}  // namespace engine
