// The OpenAL backend heard through OpenAL Soft's loopback device: no sound device is opened,
// and the mix is compared sample by sample with the decoded files. Run at the fixtures' own
// rate (22050 Hz), so no resampling stands between a file and what is heard.
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/openal/SoundDecoder.h"
#include "tests/engine/TempDir.h"

namespace engine {
namespace {

constexpr int kRate = 22050;
constexpr int kFrame = kRate / 60;  // samples per frame at 60 frames per second (367)
// OpenAL Soft's output limiter looks 1 ms ahead, so everything is heard that much later.
constexpr std::size_t kLatency = kRate / 1000;

std::string fixture(const std::string& name) {
    return std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/audio/data/" + name;
}

std::vector<int16_t> decoded(const std::string& path) {
    AudioLoadResult why;
    auto d = SoundDecoder::open(path, why);
    return d ? d->readAll() : std::vector<int16_t>{};
}

class OpenAlAudioBackendTest : public ::testing::Test {
  protected:
    // OpenAL Soft reads its settings from the home folder and probes the system's sound
    // servers as it starts: here it reads only our file (no dither, so silence is 0) and its
    // home is a folder that must stay empty.
    static void SetUpTestSuite() {
        dir_ = new test::TempDir;
        std::filesystem::create_directories(dir_->file("home"));
        ::setenv("HOME", dir_->file("home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", dir_->file("home/.config").c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", dir_->file("etc").c_str(), 1);
        ::setenv("ALSOFT_CONF", dir_->write("alsoft.conf", "[general]\ndither = false\n").c_str(),
                 1);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
    }
    static void TearDownTestSuite() {
        EXPECT_TRUE(std::filesystem::is_empty(dir_->file("home")))
            << "OpenAL Soft wrote into its home folder";
        delete dir_;
    }

    void SetUp() override {
        backend_ = OpenAlAudioBackend::createLoopback(kRate);
        ASSERT_TRUE(backend_);
    }

    // `frames` engine frames: the backend's update, then that frame's samples, as a host does.
    std::vector<int16_t> play(int frames) {
        std::vector<int16_t> out(std::size_t(frames) * kFrame * 2);
        for (int f = 0; f < frames; ++f) {
            backend_->update(1.0 / 60);
            backend_->render(out.data() + std::size_t(f) * kFrame * 2, kFrame);
        }
        return out;
    }

    static test::TempDir* dir_;
    std::unique_ptr<OpenAlAudioBackend> backend_;
};

test::TempDir* OpenAlAudioBackendTest::dir_ = nullptr;

TEST_F(OpenAlAudioBackendTest, DecodesEveryFormatToTheLengthTheSilentBackendTimes) {
    struct Case {
        const char* file;
        std::size_t frames;  // as soundDuration measures them (tests/engine/audio)
    } cases[] = {{"tone.wav", 5512}, {"tone.ogg", 11025}, {"tone.mp3", 12672}, {"vbr.mp3", 11025}};
    for (const Case& c : cases) {
        AudioLoadResult why;
        auto d = SoundDecoder::open(fixture(c.file), why);
        ASSERT_TRUE(d) << c.file;
        EXPECT_EQ(d->rate(), kRate) << c.file;
        EXPECT_EQ(d->channels(), 1) << c.file;
        const std::vector<int16_t> all = d->readAll();
        EXPECT_NEAR(double(all.size()), double(c.frames), 1) << c.file;
        EXPECT_GT(*std::max_element(all.begin(), all.end()), 3000) << c.file << " is silent";
        ASSERT_TRUE(d->rewind()) << c.file;
        std::vector<int16_t> again(all.size());
        EXPECT_EQ(d->read(again.data(), again.size()), all.size()) << c.file;
        EXPECT_EQ(again, all) << c.file << " reads otherwise after going back";
    }
    const test::TempDir dir;
    struct Bad {
        std::string path;
        AudioLoadResult why;
    } bad[] = {{fixture("missing.mp3"), AudioLoadResult::Missing},
               {fixture("corrupt.mp3"), AudioLoadResult::Undecodable},
               {dir.write("words.wav", "RIFF....WAVEjust words"), AudioLoadResult::Undecodable},
               {dir.write("words.ogg", "OggS and nothing more"), AudioLoadResult::Undecodable}};
    for (const Bad& b : bad) {
        AudioLoadResult why = AudioLoadResult::Ok;
        EXPECT_FALSE(SoundDecoder::open(b.path, why)) << b.path;
        EXPECT_EQ(why, b.why) << b.path;
        EXPECT_EQ(backend_->playEffect(1, b.path, false, 1, 0, 1), b.why) << b.path;
    }
}

// An effect starts on the frame it was played in, at the file's own level on both sides;
// pan turns the far side down as SDL_mixer does, gain scales both.
TEST_F(OpenAlAudioBackendTest, EffectsPlayTheFileOnTheirFrameWithPanAndGain) {
    const std::vector<int16_t> tone = decoded(fixture("tone.wav"));
    struct Case {
        float pan, gain, left, right;
    } cases[] = {{0, 1, 1, 1}, {-1, 1, 1, 0}, {0.5f, 1, 0.5f, 1}, {-0.25f, 0.5f, 1, 0.75f}};
    unsigned id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("pan " + std::to_string(c.pan) + ", gain " + std::to_string(c.gain));
        play(3);
        ASSERT_EQ(backend_->playEffect(id++, fixture("tone.wav"), false, 1, c.pan, c.gain),
                  AudioLoadResult::Ok);
        const std::vector<int16_t> heard = play(int(tone.size()) / kFrame + 2);
        for (std::size_t i = 0; i < kLatency * 2; ++i) ASSERT_EQ(heard[i], 0) << "too early";
        int worst = 0;
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const int16_t* lr = &heard[2 * (i + kLatency)];
            const float level = c.gain * OpenAlAudioBackend::kHeadroom;
            worst = std::max(worst, std::abs(lr[0] - int(std::lround(tone[i] * c.left * level))));
            worst = std::max(worst, std::abs(lr[1] - int(std::lround(tone[i] * c.right * level))));
        }
        EXPECT_LE(worst, 2) << "the mix is not the file";
        for (std::size_t i = (tone.size() + kLatency) * 2; i < heard.size(); ++i) {
            ASSERT_EQ(heard[i], 0) << "sound after the effect's end, sample " << i / 2;
        }
        EXPECT_EQ(backend_->takeFinishedEffects(), std::vector<unsigned>{id - 1});
    }
}

TEST_F(OpenAlAudioBackendTest, PitchShortensTheSoundAndEndsIt) {
    const std::size_t frames = decoded(fixture("tone.ogg")).size();
    backend_->playEffect(7, fixture("tone.ogg"), false, 2.0f, 0, 1);
    const int halfway = int(frames / 2) / kFrame;
    play(halfway - 1);
    EXPECT_TRUE(backend_->takeFinishedEffects().empty());
    play(3);
    EXPECT_EQ(backend_->takeFinishedEffects(), std::vector<unsigned>{7});
}

// Looped music goes on from its first frame right after its last, in every format: what is
// heard one length later is what was heard at first.
TEST_F(OpenAlAudioBackendTest, LoopedMusicHasNoSeam) {
    for (const char* file : {"tone.wav", "tone.ogg", "tone.mp3"}) {
        SCOPED_TRACE(file);
        const std::vector<int16_t> track = decoded(fixture(file));
        ASSERT_EQ(backend_->playMusic(fixture(file), true), AudioLoadResult::Ok);
        const std::vector<int16_t> heard = play(int(track.size() * 3) / kFrame);
        for (std::size_t i = kLatency; i + track.size() < heard.size() / 2; ++i) {
            ASSERT_NEAR(heard[2 * (i + track.size())], heard[2 * i], 1) << "at frame " << i;
        }
        for (std::size_t i = 0; i < track.size(); ++i) {
            ASSERT_NEAR(heard[2 * (i + kLatency)], track[i] * OpenAlAudioBackend::kHeadroom, 1)
                << "at frame " << i;
        }
        EXPECT_FALSE(backend_->takeMusicFinished());
        backend_->stopMusic();
    }
}

TEST_F(OpenAlAudioBackendTest, MusicThatDoesNotLoopEndsOnce) {
    const std::size_t frames = decoded(fixture("tone.mp3")).size();
    backend_->playMusic(fixture("tone.mp3"), false);
    const std::vector<int16_t> heard = play(int(frames) / kFrame + 3);
    EXPECT_TRUE(backend_->takeMusicFinished());
    EXPECT_FALSE(backend_->takeMusicFinished());
    EXPECT_TRUE(std::all_of(heard.begin() + std::ptrdiff_t(frames + kLatency) * 2, heard.end(),
                            [](int16_t s) { return s == 0; }));
}

// Paused, nothing is heard; resumed, every sound goes on where it stopped, as if the pause had
// not been. (What the limiter held back when the pause came is let out first.)
TEST_F(OpenAlAudioBackendTest, PauseIsSilentAndResumeGoesOnWhereItStopped) {
    auto reference = OpenAlAudioBackend::createLoopback(kRate);
    auto start = [](OpenAlAudioBackend& b) {
        b.playMusic(fixture("tone.ogg"), true);
        b.setMusicVolume(0.5f);
        b.playEffect(1, fixture("tone.mp3"), true, 1, 0.3f, 0.5f);
        b.playEffect(2, fixture("tone.wav"), false, 1, 0, 0.25f);
    };
    start(*backend_);
    const std::vector<int16_t> before = play(10);
    backend_->pauseMusic();
    for (unsigned id : {1u, 2u}) backend_->pauseEffect(id);
    const std::vector<int16_t> paused = play(90);  // longer than every buffer queued
    EXPECT_TRUE(backend_->takeFinishedEffects().empty()) << "a paused effect counted as ended";
    backend_->resumeMusic();
    for (unsigned id : {1u, 2u}) backend_->resumeEffect(id);
    const std::vector<int16_t> after = play(80);

    std::swap(backend_, reference);
    start(*backend_);
    const std::vector<int16_t> unpaused = play(90);
    const auto at = unpaused.begin() + std::ptrdiff_t(before.size());
    const std::ptrdiff_t held = kLatency * 2;
    auto same = [](int16_t a, int16_t b) { return std::abs(a - b) <= 1; };
    EXPECT_TRUE(std::equal(before.begin(), before.end(), unpaused.begin(), same));
    EXPECT_TRUE(std::equal(paused.begin(), paused.begin() + held, at, same));
    EXPECT_TRUE(std::all_of(paused.begin() + held, paused.end(), [](int16_t s) { return s == 0; }))
        << "sound while paused";
    EXPECT_TRUE(std::all_of(after.begin(), after.begin() + held, [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(std::equal(after.begin() + held, after.end(), at + held, same))
        << "resumed sounds are not where they stopped";
}

// The pack's loudest moments at once: a spoken prompt, the music and three effects would sum past
// full scale (by 2.3 dB); heard, every sample stays under it, with room to spare.
TEST_F(OpenAlAudioBackendTest, CoincidingSoundsNeverReachFullScale) {
    auto pack = [](const char* name) {
        return std::string(SPOTDIFF_SOURCE_DIR) + "/Resources/" + name;
    };
    backend_ = OpenAlAudioBackend::createLoopback(44100);
    backend_->playMusic(pack("Main Screen.mp3"), true);
    unsigned id = 1;
    for (const char* effect : {"LEVEL COMPLETED.mp3", "Complestion Particle.mp3",
                               "object tap sparkle.mp3", "Appreciation5.mp3"}) {
        backend_->playEffect(id++, pack(effect), false, 1, 0, 1);
    }
    std::vector<int16_t> heard(44100 * 2 * 2);
    for (std::size_t f = 0; f < heard.size() / 2; f += 735) {
        backend_->update(1.0 / 60);
        backend_->render(heard.data() + 2 * f, 735);
    }
    int peak = 0;
    for (int16_t s : heard) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767 * 0.9);
    EXPECT_GT(peak, 32767 * 0.4) << "as good as silent";
}

}  // namespace
}  // namespace engine
