// The device backend: SDL2_mixer. Music streams through Mix_Music; effects
// are loaded once per path into Mix_Chunk and mixed on as many channels as
// are needed. SDL_mixer cannot shift pitch, so pitch is accepted and ignored.
// Everything is mixed 12 dB down and a limiter after the mix (MixLimiter)
// brings it back, so sounds that coincide never clip the 16-bit sum.
// Engine thread only, except the mixer's finish callbacks, which only queue,
// and the limiter, which only the mixer's thread runs.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioBackend : public AudioBackend {
  public:
    // Opens the audio device; null (with one log line saying why) when there
    // is none, so the host can fall back to the silent backend.
    static std::unique_ptr<SdlAudioBackend> create();
    ~SdlAudioBackend() override;

    AudioLoadResult playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    AudioLoadResult playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                               float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;

    void update(double dt) override;
    std::vector<unsigned> takeFinishedEffects() override;
    bool takeMusicFinished() override;

  private:
    SdlAudioBackend() = default;
    static void onChannelFinished(int channel);
    static void onMusicFinished();
    static void onPostMix(void* self, unsigned char* stream, int bytes);

    struct Voice {
        int channel = -1;
        float gain = 1.0f;
    };

    void drainFinished();
    int channelOf(unsigned id) const;
    void applyVolume(const Voice& voice) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // path -> loaded once
    _Mix_Music* music_ = nullptr;
    std::map<unsigned, Voice> voices_;         // effect id -> its channel
    std::unordered_map<int, unsigned> owner_;  // channel -> effect id
    float effectsVolume_ = 1.0f;
    // Scales every volume handed to SDL_mixer: 1 / the limiter's makeup gain, 1 without it.
    float headroom_ = 1.0f;
    std::unique_ptr<MixLimiter> limiter_;  // the mixer's thread only, once set
    std::vector<unsigned> finished_;

    // Filled by the mixer's thread.
    std::mutex queueMutex_;
    std::vector<int> finishedChannels_;
    bool musicFinished_ = false;
};

}  // namespace engine
