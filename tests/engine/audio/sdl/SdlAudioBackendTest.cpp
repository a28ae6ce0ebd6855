// Runs the SDL_mixer backend against SDL's dummy audio driver: no sound card
// is needed, yet the mixer thread runs in real time, so sounds really end.
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

const std::string kData = std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/audio/data/";

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = SdlAudioBackend::create();
        if (!backend) GTEST_SKIP() << "SDL_mixer could not open the dummy driver";
    }

    // Polls until pred holds or a generous wall-clock limit passes.
    template <class Pred>
    bool eventually(Pred pred) {
        for (int i = 0; i < 300; ++i) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return pred();
    }

    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, LoadsMp3WavAndOggAndTellsMissingFromUndecodable) {
    EXPECT_EQ(backend->playMusic(kData + "tone.mp3", true), AudioLoadResult::Ok);
    EXPECT_EQ(backend->playMusic(kData + "tone.ogg", true), AudioLoadResult::Ok);
    EXPECT_EQ(backend->playEffect(1, kData + "tone.mp3", false, 1, 0, 1), AudioLoadResult::Ok);
    EXPECT_EQ(backend->playEffect(2, kData + "tone.wav", false, 1, -1, 1), AudioLoadResult::Ok);
    EXPECT_EQ(backend->playEffect(3, kData + "nowhere.wav", false, 1, 0, 1),
              AudioLoadResult::Missing);
    EXPECT_EQ(backend->playEffect(4, kData + "corrupt.mp3", false, 1, 0, 1),
              AudioLoadResult::Undecodable);
    EXPECT_EQ(backend->playMusic(kData + "corrupt.mp3", false), AudioLoadResult::Undecodable);
}

TEST_F(SdlAudioBackendTest, ReportsEffectsThatEndButNotThoseStopped) {
    // More effects than the mixer's default 8 channels, so channels must grow.
    for (unsigned id = 1; id <= 20; ++id) {
        ASSERT_EQ(backend->playEffect(id, kData + "tone.wav", id == 20, 1, 0, 0.5f),
                  AudioLoadResult::Ok)
            << id;
    }
    backend->stopEffect(1);
    std::vector<unsigned> ended;
    bool all = eventually([&] {
        backend->update(0);
        for (unsigned id : backend->takeFinishedEffects()) ended.push_back(id);
        return ended.size() >= 18;
    });
    ASSERT_TRUE(all) << ended.size();
    std::sort(ended.begin(), ended.end());
    std::vector<unsigned> want;
    for (unsigned id = 2; id <= 19; ++id) want.push_back(id);
    EXPECT_EQ(ended, want);  // not 1 (stopped), not 20 (loops)
    backend->stopEffect(20);
}

TEST_F(SdlAudioBackendTest, DrivesTheAudioEngine) {
    AudioEngine audio;
    audio.setPathResolver([](const std::string& name) { return kData + name; });
    audio.setBackend(std::move(backend));
    audio.playBackgroundMusic("tone.wav", false);
    unsigned id = audio.playEffect("tone.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    bool ended = eventually([&] {
        audio.update(1.0 / 60);
        return audio.findEffect(id)->state == PlayState::Stopped &&
               !audio.isBackgroundMusicPlaying();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(audio.music()->state, PlayState::Stopped);
    audio.setBackend(nullptr);  // closes the device before the next test opens it
}

}  // namespace
}  // namespace engine
