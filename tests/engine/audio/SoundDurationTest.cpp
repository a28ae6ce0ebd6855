#include "engine/audio/SoundDuration.h"

#include <gtest/gtest.h>

#include <mpg123.h>  // the reference decoder

#include <cmath>
#include <filesystem>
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
        // Its Xing frame holds no sound, and its LAME tag gives the encoder's delay and
        // padding, which a gapless decoder leaves out: 0.5 s of source.
        {"vbr.mp3", 11025.0 / 22050},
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

// Every sample libmpg123 decodes from the file in gapless mode, over its rate.
double decodedSeconds(const std::string& path) {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    double seconds = -1;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (h && mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0) == MPG123_OK &&
        mpg123_open(h, path.c_str()) == MPG123_OK &&
        mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK) {
        // Fix the format so the count is in sample frames of one known size.
        mpg123_format_none(h);
        mpg123_format(h, rate, channels, MPG123_ENC_SIGNED_16);
        std::vector<unsigned char> buf(1 << 16);
        std::size_t bytes = 0, got = 0;
        int err = MPG123_OK;
        while ((err = mpg123_read(h, buf.data(), buf.size(), &got)) == MPG123_OK ||
               err == MPG123_NEW_FORMAT)
            bytes += got;
        bytes += got;
        if (err == MPG123_DONE) seconds = double(bytes) / (2.0 * channels) / double(rate);
        mpg123_close(h);
    }
    mpg123_delete(h);
    return seconds;
}

// What a headless run times is what a player hears: for every MP3 of the pack, the length
// equals the decoded length within one frame of audio (1152 samples).
TEST(SoundDuration, PackLengthsAreTheDecodedLengths) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SPOTDIFF_SOURCE_DIR) + "/Resources")) {
        if (entry.path().extension() != ".mp3") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        double decoded = decodedSeconds(entry.path().string());
        ASSERT_GT(decoded, 0) << entry.path();
        auto length = soundDuration(bytes);
        ASSERT_TRUE(length.has_value()) << entry.path();
        EXPECT_NEAR(*length, decoded, 1152.0 / 44100) << entry.path();
    }
    EXPECT_GT(files, 0) << "no MP3 in the pack";
}

}  // namespace
}  // namespace engine
