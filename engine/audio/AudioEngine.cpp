/*
 * Keeps the state of the music track and the effects, and passes to the backend only the work that
 * state calls for. A play, stop, pause, resume or volume call first logs an event, then acts on
 * the backend and updates the state, so calls with no effect are logged too. Endings travel the
 * other way: `update` advances the backend, then collects what ended on its own. Volumes are held
 * here as well, which lets `setBackend` bring a new backend to the same levels and restart the
 * music.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// NaN counts as the low end, so a bad value silences rather than blares.
float clampTo(float v, float lo, float hi) {
    // Negated because comparisons with NaN are false: with `v < lo`, NaN would pass both tests and
    // be returned.
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

}  // namespace

AudioEngine::AudioEngine()
    : backend_(std::make_unique<SilentAudioBackend>()), resolver_([](const std::string& name) {
          // FileUtils is looked up at each call, not when the engine is constructed.
          return FileUtils::getInstance().fullPathForFilename(name);
      }) {}

AudioEngine::~AudioEngine() {
    // Sounds stop and the device closes here, while the host's sound system is still up.
    stopAllEffects();
    stopBackgroundMusic();
    backend_.reset();
}

AudioEngine& AudioEngine::getInstance() {
    EngineThread::check("AudioEngine::getInstance");
    return Current<AudioEngine>::require("AudioEngine::getInstance");
}

// Effects do not move to the new backend; they end as Stopped. The music's state is left untouched
// while the old backend stops it, because that state decides below whether to start the track
// again.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    backend_->stopMusic();
    for (EffectState& e : effects_) {
        if (e.state == PlayState::Stopped) continue;
        backend_->stopEffect(e.id);
        e.state = PlayState::Stopped;
    }
    backend_ = std::move(backend);
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    if (music_ && music_->state != PlayState::Stopped) {
        // The state holds the caller's name, so the path is resolved afresh with the current
        // resolver.
        std::string path = resolve(music_->file);
        AudioLoadResult result =
            path.empty() ? AudioLoadResult::Missing : backend_->playMusic(path, music_->loop);
        if (result != AudioLoadResult::Ok) {
            reportFailure(music_->file, result);
            music_->state = PlayState::Stopped;
        } else if (music_->state == PlayState::Paused) {
            // A backend cannot start a track paused, so it is started and paused at once.
            backend_->pauseMusic();
        }
    }
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    resolver_ = std::move(resolver);
}

void AudioEngine::setFrameCounter(FrameCounter counter) {
    frameCounter_ = std::move(counter);
}

void AudioEngine::setCurrentFrame(uint64_t frame) {
    // `record` prefers a counter when there is one, so it must go for the fixed value to count.
    frameCounter_ = nullptr;
    currentFrame_ = frame;
}

// An empty result means no file, and callers treat it as Missing without asking the backend to
// play. With no resolver set, the name itself serves as the path.
std::string AudioEngine::resolve(const std::string& file) const {
    if (file.empty()) return {};
    return resolver_ ? resolver_(file) : file;
}

void AudioEngine::record(std::string op, std::optional<std::string> file,
                         std::optional<unsigned> id, std::optional<float> value) {
    uint64_t frame = frameCounter_ ? frameCounter_() : currentFrame_;
    events_.push_back({frame, std::move(op), std::move(file), id, value});
    if (events_.size() > kKeptEvents) events_.pop_front();
}

// With 512 entries, 10 playing and 502 stopped, the 256 newest stopped ones and the 10 playing
// ones stay, 266 in all. A rebuild invalidates pointers obtained from `effect` or `findEffect`.
void AudioEngine::forgetOldEffects() {
    // In batches, so that a play costs the same on average however long the session runs.
    if (effects_.size() < 2 * kKeptStoppedEffects) return;
    std::size_t newerStopped = 0;
    std::deque<EffectState> kept;
    // Walks from newest to oldest to count stopped effects; `push_front` then restores the rising
    // id order that `effect` searches by.
    for (auto it = effects_.rbegin(); it != effects_.rend(); ++it) {
        if (it->state == PlayState::Stopped && ++newerStopped > kKeptStoppedEffects) continue;
        kept.push_front(std::move(*it));
    }
    effects_.swap(kept);
}

void AudioEngine::reportFailure(const std::string& file, AudioLoadResult result) {
    // Music and effects share this set, and the kind of failure is not part of the key: a name
    // logged as missing is not logged again as undecodable until `reset`.
    if (!reported_.insert(file).second) return;
    if (result == AudioLoadResult::Missing) {
        Log::write("cannot find sound file \"" + file + "\"", "AudioEngine");
    } else {
        Log::write("cannot decode sound file \"" + file + "\" (" + resolve(file) + ")",
                   "AudioEngine");
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file);
    // Stored as Stopped before loading, so after a failure `music()` still names the track asked
    // for.
    music_ = MusicState{file, loop, musicVolume_, PlayState::Stopped};
    std::string path = resolve(file);
    AudioLoadResult result = AudioLoadResult::Missing;
    if (path.empty()) {
        // `playMusic` would stop the previous track even on failure, but it is not called without
        // a path.
        backend_->stopMusic();
    } else {
        result = backend_->playMusic(path, loop);
    }
    if (result != AudioLoadResult::Ok) {
        reportFailure(file, result);
        return;
    }
    backend_->setMusicVolume(musicVolume_);
    music_->state = PlayState::Playing;
}

void AudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    if (!music_ || music_->state == PlayState::Stopped) return;
    backend_->stopMusic();
    music_->state = PlayState::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    if (!music_ || music_->state != PlayState::Playing) return;
    backend_->pauseMusic();
    music_->state = PlayState::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    if (!music_ || music_->state != PlayState::Paused) return;
    backend_->resumeMusic();
    music_->state = PlayState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    volume = clampTo(volume, 0.0f, 1.0f);
    // Logged after clamping: a request for 1.7 is recorded as 1.0.
    record("setBackgroundMusicVolume", std::nullopt, std::nullopt, volume);
    musicVolume_ = volume;
    if (music_) music_->volume = volume;
    backend_->setMusicVolume(volume);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return music_ && music_->state == PlayState::Playing;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    // The id is taken before loading, so a failed play also uses one up and leaves a stopped
    // entry.
    unsigned id = nextId_++;
    record("playEffect", file, id);
    EffectState e;
    e.id = id;
    e.file = file;
    e.loop = loop;
    e.pitch = pitch > 0 ? pitch : 1.0f;  // also catches NaN
    // NaN is caught first because `clampTo` would turn it into -1, hard left; here it becomes the
    // centre.
    e.pan = std::isnan(pan) ? 0.0f : clampTo(pan, -1.0f, 1.0f);
    e.gain = clampTo(gain, 0.0f, 1.0f);
    std::string path = resolve(file);
    AudioLoadResult result = path.empty()
                                 ? AudioLoadResult::Missing
                                 : backend_->playEffect(id, path, loop, e.pitch, e.pan, e.gain);
    if (result == AudioLoadResult::Ok) {
        e.state = PlayState::Playing;
    } else {
        reportFailure(file, result);
    }
    effects_.push_back(std::move(e));
    // The new effect has the highest id, so it survives this even when it failed to start.
    forgetOldEffects();
    return id;
}

EffectState* AudioEngine::effect(unsigned id) {
    // Ids rise with every play, so the list is sorted by id.
    auto it = std::lower_bound(effects_.begin(), effects_.end(), id,
                               [](const EffectState& e, unsigned v) { return e.id < v; });
    return it != effects_.end() && it->id == id ? &*it : nullptr;
}

const EffectState* AudioEngine::findEffect(unsigned id) const {
    // The cast only shares the lookup: `effect` changes nothing, and the result is const again.
    return const_cast<AudioEngine*>(this)->effect(id);
}

void AudioEngine::stopEffect(unsigned id) {
    EffectState* e = effect(id);
    // An unknown or forgotten id is still logged, without a file name.
    record("stopEffect", e ? std::optional<std::string>(e->file) : std::nullopt, id);
    if (!e || e->state == PlayState::Stopped) return;
    backend_->stopEffect(id);
    e->state = PlayState::Stopped;
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    for (EffectState& e : effects_) {
        if (e.state == PlayState::Stopped) continue;
        backend_->stopEffect(e.id);
        e.state = PlayState::Stopped;
    }
}

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (EffectState& e : effects_) {
        if (e.state != PlayState::Playing) continue;
        backend_->pauseEffect(e.id);
        e.state = PlayState::Paused;
    }
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (EffectState& e : effects_) {
        // Only `pauseAllEffects` sets Paused, so this undoes it and leaves stopped effects alone.
        if (e.state != PlayState::Paused) continue;
        backend_->resumeEffect(e.id);
        e.state = PlayState::Playing;
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    volume = clampTo(volume, 0.0f, 1.0f);
    record("setEffectsVolume", std::nullopt, std::nullopt, volume);
    effectsVolume_ = volume;
    backend_->setEffectsVolume(volume);
}

void AudioEngine::update(double dt) {
    // Advancing first means a sound that ends within this dt is marked stopped in the same frame.
    backend_->update(dt);
    for (unsigned id : backend_->takeFinishedEffects()) {
        if (EffectState* e = effect(id)) e->state = PlayState::Stopped;
    }
    // `takeMusicFinished` stands first so that its one-time flag is consumed even when there is no
    // music to mark.
    if (backend_->takeMusicFinished() && music_ && !music_->loop) {
        music_->state = PlayState::Stopped;
    }
}

void AudioEngine::reset() {
    backend_->stopMusic();
    for (const EffectState& e : effects_) {
        if (e.state != PlayState::Stopped) backend_->stopEffect(e.id);
    }
    // Drop what the backend queued about the sounds just forgotten.
    backend_->takeFinishedEffects();
    backend_->takeMusicFinished();
    music_.reset();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    backend_->setMusicVolume(1.0f);
    backend_->setEffectsVolume(1.0f);
    effects_.clear();
    events_.clear();
    reported_.clear();
    // Ids start over, which is why queued finishes had to be taken above: a leftover 1 would mark
    // the next effect 1 as stopped.
    nextId_ = 1;
}

}  // namespace engine
