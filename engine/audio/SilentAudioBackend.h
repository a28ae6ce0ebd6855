// The backend of headless runs and tests: plays nothing, but times every
// sound by the length read from its file, so an effect ends after as many
// seconds of engine time as it would last on a device. Timing follows the
// dt given to update(), never the wall clock, so a run repeats exactly.
//
// A file is "decodable" when SoundDuration can measure it (MP3, WAV, Ogg
// Vorbis); anything else is reported Undecodable, as a device would.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
  public:
    AudioLoadResult playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override {}

    AudioLoadResult playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                               float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override {}

    void update(double dt) override;
    std::vector<unsigned> takeFinishedEffects() override;
    bool takeMusicFinished() override;

    // Effects the backend is timing (playing or paused); for tests.
    std::size_t activeEffectCount() const { return effects_.size(); }

  private:
    struct Voice {
        double remaining = 0;  // seconds left
        bool loop = false;
        bool paused = false;
    };

    // Measures `path` once and remembers the answer; negative when unplayable.
    AudioLoadResult lengthOf(const std::string& path, double& seconds);

    std::unordered_map<std::string, double> lengths_;  // path -> seconds
    std::map<unsigned, Voice> effects_;                // ordered, so finishes come in id order
    Voice music_;
    bool musicActive_ = false;
    bool musicFinished_ = false;
    std::vector<unsigned> finished_;
};

}  // namespace engine
