// The sound backend on OpenAL (OpenAL Soft on a desktop and a phone, emscripten's OpenAL in a
// browser). Effects are decoded once per file into buffers; music streams from its file through
// a few queued buffers that update() refills, and a looping track goes on from its first frame
// in the same buffer its last frame ends in, so the loop has no gap. Every sound plays as a
// stereo buffer straight to the output's two channels (AL_SOFT_direct_channels): the pack's
// balance stays as built and pan is the same law as SDL_mixer's, the far side turned down.
// OpenAL Soft's output limiter keeps coinciding sounds under full scale.
//
// A loopback backend (ALC_SOFT_loopback) opens no device: render() mixes the next frames into
// memory, for headless captures and tests. Engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SoundDecoder;

class OpenAlAudioBackend : public AudioBackend {
  public:
    // The default output device; null (with one log line saying why) when there is none, so
    // the host can fall back to the silent backend.
    static std::unique_ptr<OpenAlAudioBackend> create();
    // No device: render() gives the mix, 16-bit stereo at `rate` frames per second.
    static std::unique_ptr<OpenAlAudioBackend> createLoopback(int rate = 44100);
    ~OpenAlAudioBackend() override;

    // Loopback only: the next `frames` frames of the mix, interleaved left and right.
    void render(int16_t* out, std::size_t frames);
    int rate() const { return rate_; }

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

    // Every sound is heard this much down (the listener's gain).
    static constexpr float kHeadroom = 0.5f;
    // Frames of music queued ahead of what plays: what a frame may stall before it is heard.
    static constexpr int kMusicBuffers = 4;
    static constexpr int kMusicBufferFrames = 8192;

  private:
    OpenAlAudioBackend() = default;
    struct Device;  // OpenAL's device and context (their types differ between OpenAL's headers)
    bool start(std::unique_ptr<Device> device, bool loopback, int rate);
    void makeCurrent() const;
    // The stereo buffer of `path` with pan applied; 0 and `why` set when it cannot be had.
    unsigned bufferFor(const std::string& path, float pan, AudioLoadResult& why);
    unsigned takeSource();
    void releaseSource(unsigned source);
    // Fills and queues one music buffer; false when the track has nothing more to give.
    bool queueMusic(unsigned buffer);
    void refillMusic();

    struct Voice {
        unsigned source = 0;
        float gain = 1.0f;
        bool paused = false;
    };

    std::unique_ptr<Device> al_;
    bool loopback_ = false;
    int rate_ = 0;

    std::map<std::pair<std::string, int>, unsigned> buffers_;  // (path, pan in 1/256) -> buffer
    std::map<unsigned, Voice> voices_;                         // effect id -> its source
    std::vector<unsigned> idleSources_;
    float effectsVolume_ = 1.0f;
    std::vector<unsigned> finished_;

    std::unique_ptr<SoundDecoder> music_;
    unsigned musicSource_ = 0;
    unsigned musicBuffers_[kMusicBuffers] = {};
    std::vector<int16_t> musicBlock_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    bool musicDrained_ = false;  // the decoder gave its last frame
    bool musicFinished_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
