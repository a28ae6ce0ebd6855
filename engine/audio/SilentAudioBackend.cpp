/*
 * Simulates playback by counting down seconds instead of making sound. Starting a sound looks up
 * its length through lengthOf, which caches it by path, and stores a voice; update() subtracts dt
 * from the voices that are neither paused nor looping. Voices that run out are moved to a finished
 * list or flag, which the take methods hand over once and reset. Stopping a voice drops it without
 * reporting a finish.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/SoundDuration.h"
#include "engine/io/FileUtils.h"

namespace engine {

AudioLoadResult SilentAudioBackend::lengthOf(const std::string& path, double& seconds) {
    auto known = lengths_.find(path);
    if (known != lengths_.end()) {
        seconds = known->second;
        return AudioLoadResult::Ok;
    }
    // Failures are not remembered: a file may appear later (a mounted pack).
    std::string bytes, error;
    if (path.empty() || !FileUtils::readFile(path, bytes, error)) return AudioLoadResult::Missing;
    auto length = soundDuration({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!length) return AudioLoadResult::Undecodable;
    seconds = lengths_[path] = *length;
    return AudioLoadResult::Ok;
}

AudioLoadResult SilentAudioBackend::playMusic(const std::string& path, bool loop) {
    // Runs before the file is checked, so a failed load still leaves the old music stopped.
    stopMusic();
    double seconds = 0;
    AudioLoadResult result = lengthOf(path, seconds);
    if (result != AudioLoadResult::Ok) return result;
    music_ = Voice{seconds, loop, false};
    musicActive_ = true;
    return result;
}

void SilentAudioBackend::stopMusic() {
    musicActive_ = false;
    musicFinished_ = false;
}

void SilentAudioBackend::pauseMusic() {
    // Without active music this has no lasting effect, since playMusic stores a fresh, unpaused
    // voice.
    music_.paused = true;
}

void SilentAudioBackend::resumeMusic() {
    music_.paused = false;
}

AudioLoadResult SilentAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                               float pitch, float pan, float gain) {
    double seconds = 0;
    AudioLoadResult result = lengthOf(path, seconds);
    if (result != AudioLoadResult::Ok) return result;
    // A device plays faster at a higher pitch; keep the same timing here.
    if (pitch > 0) seconds /= pitch;
    // Reusing an id replaces its voice without reporting the old one as finished. The cached
    // length stays unscaled: a 3 s file at pitch 1.5 gets 2 s here.
    effects_[id] = Voice{seconds, loop, false};
    return result;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    effects_.erase(id);
}

void SilentAudioBackend::pauseEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second.paused = true;
}

void SilentAudioBackend::resumeEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second.paused = false;
}

void SilentAudioBackend::update(double dt) {
    if (dt <= 0) return;
    for (auto it = effects_.begin(); it != effects_.end();) {
        Voice& v = it->second;
        if (!v.paused && !v.loop) v.remaining -= dt;
        if (!v.paused && !v.loop && v.remaining <= 0) {
            // Overshoot is dropped: 0.4 s left and a dt of 0.5 end the effect in this step.
            // erase() returns the next iterator, so the loop advances only in the other branch.
            finished_.push_back(it->first);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    if (musicActive_ && !music_.paused && !music_.loop) {
        music_.remaining -= dt;
        if (music_.remaining <= 0) {
            musicActive_ = false;
            musicFinished_ = true;
        }
    }
}

std::vector<unsigned> SilentAudioBackend::takeFinishedEffects() {
    std::vector<unsigned> out;
    // Swapping with an empty vector empties the queue, so each finish is handed out once.
    out.swap(finished_);
    return out;
}

bool SilentAudioBackend::takeMusicFinished() {
    bool finished = musicFinished_;
    musicFinished_ = false;
    return finished;
}

}  // namespace engine
