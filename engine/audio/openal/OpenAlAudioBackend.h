// The backend a phone and a browser can play: OpenAL (OpenAL Soft on a phone and the desktop,
// emscripten's OpenAL over WebAudio in a page). Music streams from its file through a few
// queued buffers, refilled every frame, and loops by going back to the file's first sample
// (gapless MP3, so the loop has no seam); each effect file is decoded once into a buffer and
// played on a source of its own. Pan places a mono effect left or right of the listener; pitch
// is the source's. Everything plays 6 dB down and OpenAL Soft's output limiter keeps
// coinciding sounds from clipping. Engine thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class PcmStream;

class OpenAlAudioBackend : public AudioBackend {
  public:
    // The system's default output; null (one log line says why) without one.
    static std::unique_ptr<OpenAlAudioBackend> create();
    // No device at all: the mix is rendered on request by renderLoopback (tests, offline
    // mixes). Null where OpenAL Soft's loopback extension is missing.
    static std::unique_ptr<OpenAlAudioBackend> createLoopback(int sampleRate = 44100);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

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

    // Loopback only: the next `frames` frames of the mix, interleaved stereo floats, appended.
    void renderLoopback(std::vector<float>& out, int frames);
    int sampleRate() const { return sampleRate_; }

  private:
    struct Effect {
        unsigned source = 0;
        float gain = 1;
        bool paused = false;
    };
    struct Buffer {
        unsigned name = 0;
    };

    OpenAlAudioBackend() = default;
    bool openContext(void* device, int sampleRate, bool loopback);
    const Buffer* effectBuffer(const std::string& path, AudioLoadResult& result);
    void fillMusic();
    void releaseMusic();
    unsigned takeSource();
    void applyEffectGain(const Effect& e) const;

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    int sampleRate_ = 0;

    std::unordered_map<std::string, Buffer> buffers_;  // effect file -> decoded once
    std::map<unsigned, Effect> effects_;               // effect id -> its source
    std::vector<unsigned> spareSources_;
    float effectsVolume_ = 1;
    std::vector<unsigned> finished_;

    // Music
    std::unique_ptr<PcmStream> music_;
    unsigned musicSource_ = 0;
    std::vector<unsigned> musicBuffers_;
    std::vector<int16_t> pcm_;
    bool musicLoop_ = false;
    bool musicEnded_ = false;     // the file is read to its end (no loop)
    bool musicFinished_ = false;  // ...and played out: reported once
    bool musicPaused_ = false;
    float musicVolume_ = 1;
};

}  // namespace engine
