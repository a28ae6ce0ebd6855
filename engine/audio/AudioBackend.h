// What makes the noise behind AudioEngine. A backend never decides what state
// a sound is in; it plays, pauses and stops on request and reports sounds that
// ended on their own. Every call comes from the engine thread.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AudioLoadResult {
    Ok,
    Missing,      // no file at that path
    Undecodable,  // the file exists but is not a sound this backend can play
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts `path` (a full path, never empty) as the one music track. Any
    // other track stops first, even when this one cannot be played.
    virtual AudioLoadResult playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // volume 0..1, already clamped.
    virtual void setMusicVolume(float volume) = 0;

    // Starts effect `id` (chosen by the engine) from `path` (a full path, never empty). pan -1..1,
    // gain 0..1; pitch may be ignored by backends that cannot shift it.
    virtual AudioLoadResult playEffect(unsigned id, const std::string& path, bool loop, float pitch,
                                       float pan, float gain) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    // volume 0..1, applied to every effect on top of its own gain.
    virtual void setEffectsVolume(float volume) = 0;

    // Advances the backend by dt seconds of engine time; called once per frame.
    virtual void update(double dt) = 0;
    // Ids of effects that ended on their own since the last call.
    virtual std::vector<unsigned> takeFinishedEffects() = 0;
    // True once after non-looping music ended on its own.
    virtual bool takeMusicFinished() = 0;
};

}  // namespace engine
