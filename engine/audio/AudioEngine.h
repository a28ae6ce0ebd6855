// The audio engine the game talks to: one background music track and any
// number of sound effects. It owns the state of every sound (what plays, what
// is paused, what ended) and a record of every call, and leaves the noise to
// a backend that the host picks (SDL_mixer on a device, silent headless).
// Engine thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioState.h"

namespace engine {

class AudioEngine {
  public:
    // Maps a file name as the game gives it to a full path; empty when there is none.
    using PathResolver = std::function<std::string(const std::string&)>;
    using FrameCounter = std::function<uint64_t()>;

    // Starts with the silent backend and the file search paths as resolver.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The running engine's audio. Engine thread only.
    static AudioEngine& getInstance();

    // Takes over `backend` (null selects the silent one). Sounds under way on
    // the old backend stop; music that was playing or paused restarts on the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    void setPathResolver(PathResolver resolver);
    // The frame number events are stamped with: a counter to ask, or a fixed value.
    void setFrameCounter(FrameCounter counter);
    void setCurrentFrame(uint64_t frame);

    // Background music. `file` is resolved through the search paths; the new
    // track replaces the current one. A file that cannot be played logs once
    // and leaves the music stopped.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Clamped to 0..1; kept across tracks.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const;

    // Plays an effect and returns its id (never 0, never reused). pan -1..1
    // and gain 0..1 are clamped. A file that cannot be played logs once and
    // returns an id whose effect is already stopped.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Once per frame: lets the backend advance dt seconds and marks effects
    // (and non-looping music) that ended on their own as stopped.
    void update(double dt);

    // How much of the past the engine keeps for the dump and tests: a session that plays for
    // hours must not grow. Every effect still playing or paused is kept whatever its age.
    static constexpr std::size_t kKeptStoppedEffects = 256;
    static constexpr std::size_t kKeptEvents = 4096;

    // For the headless dump and tests. The music is null until a track was asked for.
    const std::optional<MusicState>& music() const { return music_; }
    // The effects since start, oldest first: every one that plays or is paused, and of those
    // that stopped at least the latest kKeptStoppedEffects (at most twice as many).
    const std::deque<EffectState>& effects() const { return effects_; }
    // The effect with that id, or null when it is unknown or was forgotten.
    const EffectState* findEffect(unsigned id) const;
    // The latest kKeptEvents calls, oldest first.
    const std::deque<AudioEvent>& events() const { return events_; }

    // Forgets every sound, event and volume; the backend, resolver and counter stay.
    void reset();

  private:
    EffectState* effect(unsigned id);
    void record(std::string op, std::optional<std::string> file = std::nullopt,
                std::optional<unsigned> id = std::nullopt,
                std::optional<float> value = std::nullopt);
    std::string resolve(const std::string& file) const;
    // Logs a failed load, once per file name.
    void reportFailure(const std::string& file, AudioLoadResult result);
    // Once the list is twice kKeptStoppedEffects long, drops the stopped effects older than
    // the latest kKeptStoppedEffects stopped ones.
    void forgetOldEffects();

    std::unique_ptr<AudioBackend> backend_;
    PathResolver resolver_;
    FrameCounter frameCounter_;
    uint64_t currentFrame_ = 0;

    std::optional<MusicState> music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::deque<EffectState> effects_;  // sorted by id
    unsigned nextId_ = 1;
    std::deque<AudioEvent> events_;
    std::set<std::string> reported_;
};

}  // namespace engine
