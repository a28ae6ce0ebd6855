// The OpenAL backend through OpenAL Soft's loopback device: no sound card, no real time; the
// test renders the mix itself, a 60th of a second at a time with the backend's frame between,
// as a frame loop would, and looks at the samples.
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/openal/PcmStream.h"

namespace engine {
namespace {

const std::string kData = std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/audio/data/";
constexpr int kRate = 22050;  // the test files' own rate: nothing is resampled

class OpenAlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // OpenAL Soft reads no configuration of the machine's or the user's.
        setenv("ALSOFT_CONF", "/dev/null", 1);
        setenv("XDG_CONFIG_DIRS", "/nonexistent", 1);
        backend = OpenAlAudioBackend::createLoopback(kRate);
        if (!backend) GTEST_SKIP() << "this OpenAL has no loopback device";
    }

    // `seconds` of the mix, frame by frame: the left channel.
    std::vector<float> render(double seconds) {
        std::vector<float> left;
        const int perFrame = kRate / 60;
        for (int done = 0; done < int(seconds * kRate); done += perFrame) {
            backend->update(1.0 / 60.0);
            std::vector<float> stereo;
            backend->renderLoopback(stereo, perFrame);
            for (std::size_t i = 0; i < stereo.size(); i += 2) {
                left.push_back(stereo[i]);
                loudest = std::max(loudest, std::max(std::abs(stereo[i]), std::abs(stereo[i + 1])));
                rightEnergy += double(stereo[i + 1]) * stereo[i + 1];
                leftEnergy += double(stereo[i]) * stereo[i];
            }
        }
        return left;
    }

    static double energy(const std::vector<float>& s, std::size_t from = 0,
                         std::size_t to = ~std::size_t(0)) {
        double e = 0;
        for (std::size_t i = from; i < std::min(to, s.size()); ++i) e += double(s[i]) * s[i];
        return e;
    }

    std::unique_ptr<OpenAlAudioBackend> backend;
    float loudest = 0;
    double leftEnergy = 0, rightEnergy = 0;
};

TEST_F(OpenAlAudioBackendTest, AnEffectSoundsThenEndsOnItsOwnOnce) {
    ASSERT_EQ(backend->playEffect(7, kData + "tone.wav", false, 1.0f, 0.0f, 1.0f),
              AudioLoadResult::Ok);
    std::vector<float> out = render(0.6);  // the tone lasts 0.25 s
    EXPECT_GT(energy(out, 0, kRate / 5), 1.0);
    EXPECT_EQ(energy(out, std::size_t(kRate * 0.35)), 0.0);
    EXPECT_LT(loudest, 1.0f) << "a sample reached full scale";
    EXPECT_EQ(backend->takeFinishedEffects(), std::vector<unsigned>{7});
    EXPECT_TRUE(backend->takeFinishedEffects().empty());
}

TEST_F(OpenAlAudioBackendTest, APausedEffectIsSilentAndGoesOnWhenResumed) {
    ASSERT_EQ(backend->playEffect(3, kData + "tone.mp3", true, 1.0f, 0.0f, 1.0f),
              AudioLoadResult::Ok);
    EXPECT_GT(energy(render(0.1)), 0.1);
    backend->pauseEffect(3);
    render(1.0 / 60);  // OpenAL Soft fades a stopped voice out over a few milliseconds
    EXPECT_EQ(energy(render(0.5)), 0.0);
    EXPECT_TRUE(backend->takeFinishedEffects().empty()) << "a paused sound has not ended";
    backend->resumeEffect(3);
    EXPECT_GT(energy(render(0.1)), 0.1);
    backend->stopEffect(3);
    render(0.05);
    EXPECT_EQ(energy(render(0.1)), 0.0);
}

TEST_F(OpenAlAudioBackendTest, PanPutsAnEffectOnOneSide) {
    ASSERT_EQ(backend->playEffect(1, kData + "tone.wav", false, 1.0f, -1.0f, 1.0f),
              AudioLoadResult::Ok);
    render(0.3);
    EXPECT_GT(leftEnergy, 20 * rightEnergy);
}

// The track's end runs straight into its start: the mix is the decoded file over and over,
// with no silence or jump where it goes round.
TEST_F(OpenAlAudioBackendTest, LoopedMusicGoesRoundWithoutASeam) {
    auto file = PcmStream::open(kData + "tone.mp3");
    ASSERT_TRUE(file);
    const std::vector<int16_t> pcm = file->readAll();
    ASSERT_GT(pcm.size(), 1000u);
    ASSERT_EQ(backend->playMusic(kData + "tone.mp3", true), AudioLoadResult::Ok);
    const std::vector<float> out = render(2.0);  // the file lasts 0.55 s: three joins

    // Where the track starts in the mix, and how loud the mix makes it.
    std::size_t start = 0;
    while (start < out.size() && out[start] == 0.0f) ++start;
    std::size_t lead = 0;
    while (lead < pcm.size() && pcm[lead] == 0) ++lead;
    ASSERT_GE(start, lead);
    start -= lead;
    double num = 0, den = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        num += double(out[start + i]) * pcm[i];
        den += double(pcm[i]) * pcm[i];
    }
    const double gain = num / den;
    ASSERT_GT(gain, 0);
    double worst = 0;
    for (std::size_t i = start; i < out.size(); ++i) {
        const double expected = gain * pcm[(i - start) % pcm.size()];
        worst = std::max(worst, std::abs(out[i] - expected));
    }
    EXPECT_LT(worst, 0.01) << "the loop does not join the track's end to its start";
    EXPECT_FALSE(backend->takeMusicFinished());
}

TEST_F(OpenAlAudioBackendTest, MusicThatDoesNotLoopEndsOnce) {
    ASSERT_EQ(backend->playMusic(kData + "tone.wav", false), AudioLoadResult::Ok);
    std::vector<float> out = render(1.0);
    EXPECT_GT(energy(out), 1.0);
    EXPECT_TRUE(backend->takeMusicFinished());
    EXPECT_FALSE(backend->takeMusicFinished());
}

TEST_F(OpenAlAudioBackendTest, FilesThatCannotPlaySaySo) {
    struct Case {
        std::string file;
        AudioLoadResult result;
    };
    for (const Case& c : {Case{"no-such-file.mp3", AudioLoadResult::Missing},
                          Case{"corrupt.mp3", AudioLoadResult::Undecodable}}) {
        EXPECT_EQ(backend->playEffect(1, kData + c.file, false, 1, 0, 1), c.result) << c.file;
        EXPECT_EQ(backend->playMusic(kData + c.file, false), c.result) << c.file;
    }
    EXPECT_EQ(energy(render(0.2)), 0.0);
}

}  // namespace
}  // namespace engine
