/*
 * Plays effects and one music track on OpenAL sources. An effect goes from a decoded, cached
 * buffer to a source out of a pool, and its id stays mapped to that source until it is stopped or
 * update() sees that it ended, which puts the source back and lists the id for
 * takeFinishedEffects(). Music has a source of its own, whose few buffers queueMusic() fills and
 * refillMusic() recycles. Ends are found by polling, so update() has to run often enough to refill
 * the queue before it runs out. The private helpers that touch sources or buffers rely on their
 * caller to have made the context current.
 */
#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>  // loopback, direct channels, the output limiter (OpenAL Soft's extensions)
#else
// A web page's OpenAL (emscripten's, over WebAudio) has none of OpenAL Soft's extensions and
// says so when asked; these names only let the questions compile.
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/openal/SoundDecoder.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// The loopback calls are extensions: looked up, not linked, so a library without them still
// loads and only the loopback backend is refused.
LPALCLOOPBACKOPENDEVICESOFT loopbackOpen() {
    return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

void logAl(const std::string& what) {
    Log::write("OpenAL: " + what, "AudioEngine");
}

// How much of each side is heard at `pan` (-1 left .. 1 right): the far side is turned down
// and the near one kept, as SDL_mixer's panning does.
void sideGains(float pan, float& left, float& right) {
    // At pan 0.5 the left gain is 0.5 and the right stays 1; at -0.25 the left stays 1 and the
    // right is 0.75. A pan within -1..1 keeps both gains within 0..1, which scaled() needs.
    left = pan > 0 ? 1 - pan : 1;
    right = pan < 0 ? 1 + pan : 1;
}

// Rounds to the nearest step, halves away from zero: 3 at gain 0.5 gives 2, and -3 gives -2. A
// gain within 0..1 cannot push the result out of 16 bits.
int16_t scaled(int16_t s, float gain) {
    return int16_t(std::lround(float(s) * gain));
}

}  // namespace

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The order matters: a context must not be current when it is destroyed, and it must be gone
    // before its device is closed. Either pointer may be null when setup stopped halfway.
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::create() {
    auto al = std::make_unique<Device>();
    al->device = alcOpenDevice(nullptr);
    if (!al->device) {
        logAl("no audio device");
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend);
    // start() takes the device over even when it fails, so dropping the backend here also closes
    // the device.
    if (!backend->start(std::move(al), false, 0)) return nullptr;
    return backend;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::createLoopback(int rate) {
    // A missing extension and a failed lookup both leave `open` null, so one check below refuses
    // both.
    auto open = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? loopbackOpen() : nullptr;
    if (!open) {
        logAl("this OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto al = std::make_unique<Device>();
    al->device = open(nullptr);
    if (!al->device) {
        logAl("cannot open a loopback device");
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend);
    if (!backend->start(std::move(al), true, rate)) return nullptr;
    return backend;
}

// Takes ownership first, so that after a failure at any later step the destructor finds what was
// made so far and frees it.
bool OpenAlAudioBackend::start(std::unique_ptr<Device> al, bool loopback, int rate) {
    al_ = std::move(al);
    ALCdevice* device = al_->device;
    loopback_ = loopback;
    std::vector<ALCint> attributes;
    if (loopback) {
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_SHORT_SOFT, ALC_FREQUENCY, rate});
    }
    // Coinciding sounds sum past full scale; OpenAL Soft's limiter holds the peaks under it
    // (the pack's loudest file alone peaks at -0.67 dBFS and passes as it is).
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});  // speakers, not a head
    }
    // The attribute list is read as pairs up to a zero, so this must be added last.
    attributes.push_back(0);
    al_->context = alcCreateContext(device, attributes.data());
    if (!al_->context) {
        logAl("cannot make a context on the device");
        return false;
    }
    makeCurrent();
    alListenerf(AL_GAIN, kHeadroom);
    // Read back from the device, since the rate it runs at need not be one that was asked for.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate_);
    alGenSources(1, &musicSource_);
    alGenBuffers(kMusicBuffers, musicBuffers_);
    if (alGetError() != AL_NO_ERROR) {
        logAl("cannot make the music's source and buffers");
        return false;
    }
    musicBlock_.resize(std::size_t(kMusicBufferFrames) * 2);
    return true;
}

// Runs before the member al_ is destroyed, so the context still exists while its sources and
// buffers are deleted. The null checks cover a backend whose start() failed.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (al_ && al_->context) {
        makeCurrent();
        if (musicSource_) {
            alSourceStop(musicSource_);
            alSourcei(musicSource_, AL_BUFFER, 0);
            alDeleteSources(1, &musicSource_);
        }
        if (musicBuffers_[0]) alDeleteBuffers(kMusicBuffers, musicBuffers_);
        // Playing sources join the idle ones, so a single loop deletes both kinds. The sources go
        // before buffers_ because OpenAL refuses to delete a buffer that is still attached to a
        // source.
        for (auto& [id, voice] : voices_) idleSources_.push_back(voice.source);
        for (ALuint source : idleSources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    }
}

// OpenAL calls act on whichever context is current, so a method that touches sources or buffers
// needs this first, or it could reach another backend's objects by number.
void OpenAlAudioBackend::makeCurrent() const {
    // One context is current per process; more than one backend may be alive (tests).
    if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
}

void OpenAlAudioBackend::render(int16_t* out, std::size_t frames) {
    if (!loopback_) return;
    // Looked up once and shared by all backends. The check above lets only a loopback backend get
    // here, and createLoopback() has by then found the extension present.
    static const auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    makeCurrent();
    renderSamples(al_->device, out, ALCsizei(frames));
}

unsigned OpenAlAudioBackend::bufferFor(const std::string& path, float pan, AudioLoadResult& why) {
    // Pan is rounded to 1/256 so that nearby values share a buffer: 0.3 becomes key 77. Each new
    // key for the same path decodes the file again and keeps another buffer until the backend is
    // destroyed. Failures are not stored, so the next play tries the file again.
    const int panKey = int(std::lround(pan * 256));
    auto cached = buffers_.find({path, panKey});
    if (cached != buffers_.end()) {
        why = AudioLoadResult::Ok;
        return cached->second;
    }
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::open(path, why);
    if (!decoder) return 0;
    const std::vector<int16_t> samples = decoder->readAll();
    if (samples.empty()) {
        why = AudioLoadResult::Undecodable;
        return 0;
    }
    float left = 1, right = 1;
    // Uses the rounded pan, not the one passed in, so the buffer's content depends on its key
    // alone and not on which caller came first.
    sideGains(float(panKey) / 256, left, right);
    const bool mono = decoder->channels() == 1;
    const std::size_t frames = samples.size() / std::size_t(decoder->channels());
    std::vector<int16_t> stereo(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        // A mono sample goes to both sides, each with its own gain; stereo keeps its sides apart.
        stereo[2 * i] = scaled(samples[mono ? i : 2 * i], left);
        stereo[2 * i + 1] = scaled(samples[mono ? i : 2 * i + 1], right);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes, two for each 16-bit sample.
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), ALsizei(stereo.size() * 2),
                 decoder->rate());
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        logAl("cannot make a buffer for " + path);
        why = AudioLoadResult::Undecodable;
        return 0;
    }
    buffers_[{path, panKey}] = buffer;
    return buffer;
}

// Returns 0 when OpenAL will give no more sources. A reused source keeps the placement set below
// from when it was made, so that is done once per source.
unsigned OpenAlAudioBackend::takeSource() {
    if (!idleSources_.empty()) {
        ALuint source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Not placed in space: straight to the two channels, at the listener, never attenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return source;
}

// Stopping comes first because OpenAL does not let the buffer of a playing or paused source be
// changed. Afterwards the source can take any buffer.
void OpenAlAudioBackend::releaseSource(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    idleSources_.push_back(source);
}

AudioLoadResult OpenAlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                               float pitch, float pan, float gain) {
    makeCurrent();
    AudioLoadResult why = AudioLoadResult::Ok;
    const ALuint buffer = bufferFor(path, pan, why);
    if (!buffer) return why;
    const ALuint source = takeSource();
    if (!source) {
        logAl("no source left to play " + path);
        return AudioLoadResult::Undecodable;
    }
    // The source may be a reused one that still has the last effect's settings, so buffer,
    // looping, pitch and gain are each set again before it plays.
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcef(source, AL_GAIN, gain * effectsVolume_);
    alSourcePlay(source);
    // The effect's own gain is stored without the effects volume, so setEffectsVolume() can work
    // out the product afresh.
    voices_[id] = Voice{source, gain, false};
    return AudioLoadResult::Ok;
}

// An effect stopped here is not added to finished_; only one that update() finds ended is. An
// unknown or already ended id does nothing.
void OpenAlAudioBackend::stopEffect(unsigned id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    makeCurrent();
    releaseSource(it->second.source);
    voices_.erase(it);
}

void OpenAlAudioBackend::pauseEffect(unsigned id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) return;
    makeCurrent();
    alSourcePause(it->second.source);
    it->second.paused = true;
}

void OpenAlAudioBackend::resumeEffect(unsigned id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    makeCurrent();
    alSourcePlay(it->second.source);
    it->second.paused = false;
}

void OpenAlAudioBackend::setEffectsVolume(float volume) {
    makeCurrent();
    effectsVolume_ = volume;
    for (const auto& [id, voice] : voices_) alSourcef(voice.source, AL_GAIN, voice.gain * volume);
}

// stopMusic() runs first even if the new file then fails to open, so the old track ends either
// way. It also clears the drained flag, which the loop below tests.
AudioLoadResult OpenAlAudioBackend::playMusic(const std::string& path, bool loop) {
    stopMusic();
    AudioLoadResult why = AudioLoadResult::Ok;
    music_ = SoundDecoder::open(path, why);
    if (!music_) return why;
    makeCurrent();
    musicLoop_ = loop;
    int queued = 0;
    for (ALuint buffer : musicBuffers_) {
        // A short track need not fill every buffer: 10000 frames without a loop give one buffer of
        // 8192 and one of 1808, then the drained flag ends the loop.
        if (musicDrained_ || !queueMusic(buffer)) break;
        ++queued;
    }
    if (queued == 0) {
        stopMusic();
        return AudioLoadResult::Undecodable;
    }
    alSourcef(musicSource_, AL_GAIN, musicVolume_);
    alSourcePlay(musicSource_);
    return AudioLoadResult::Ok;
}

// The buffer must be outside the source's queue, as OpenAL does not allow a queued one to be
// refilled. Returns false with the buffer left unqueued when no frame was read, and also when
// OpenAL reports an error.
bool OpenAlAudioBackend::queueMusic(unsigned buffer) {
    const int channels = music_->channels();
    std::vector<int16_t> block(std::size_t(kMusicBufferFrames) * std::size_t(channels));
    std::size_t frames = 0;
    bool rewound = false;
    while (frames < std::size_t(kMusicBufferFrames)) {
        // A read that gives fewer frames than asked counts as the end of the track. A looping
        // track of 3000 frames fills one buffer with 3000, 3000 and 2192 frames, and the next
        // buffer goes on from there.
        std::size_t n = music_->read(block.data() + frames * std::size_t(channels),
                                     std::size_t(kMusicBufferFrames) - frames);
        frames += n;
        // Cleared by any frames read, so `rewound` is still set only if the read right after a
        // rewind gave nothing. Without it an empty looping file would spin here forever.
        if (n > 0) rewound = false;
        if (frames == std::size_t(kMusicBufferFrames)) break;
        // The end: a loop goes on from the first frame in this same buffer, so there is no gap
        // to hear; a file that gives nothing after going back ends the loop.
        if (!musicLoop_ || rewound || !music_->rewind()) {
            musicDrained_ = true;
            break;
        }
        rewound = true;
    }
    // Happens when the track ended exactly at the end of the previous buffer.
    if (frames == 0) return false;
    for (std::size_t i = 0; i < frames; ++i) {
        musicBlock_[2 * i] = block[channels == 1 ? i : 2 * i];
        musicBlock_[2 * i + 1] = block[channels == 1 ? i : 2 * i + 1];
    }
    // Four bytes a frame, two 16-bit samples; only the filled part of musicBlock_ is passed on, so
    // what an earlier call left behind it is not heard.
    alBufferData(buffer, AL_FORMAT_STEREO16, musicBlock_.data(), ALsizei(frames * 4),
                 music_->rate());
    alSourceQueueBuffers(musicSource_, 1, &buffer);
    return alGetError() == AL_NO_ERROR;
}

// Played buffers come off the queue oldest first and go back filled with the next part of the
// track. Does nothing while paused, so the restart below cannot undo a pause.
void OpenAlAudioBackend::refillMusic() {
    if (!music_ || musicPaused_) return;
    ALint processed = 0;
    alGetSourcei(musicSource_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(musicSource_, 1, &buffer);
        // Once the track is drained the buffers stay out, and the queue shrinks to nothing as the
        // last ones play.
        if (!musicDrained_) queueMusic(buffer);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
    alGetSourcei(musicSource_, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (queued > 0) {
        alSourcePlay(musicSource_);  // it ran dry while a frame stalled: go on from here
    } else if (musicDrained_) {
        // Reached with the source stopped, the queue empty and the decoder at its end, so the last
        // frames have been heard. Resetting music_ keeps later updates from reporting the end
        // again.
        music_.reset();
        musicFinished_ = true;
    }
}

void OpenAlAudioBackend::stopMusic() {
    makeCurrent();
    // Needed before the next line, since a playing source's buffers cannot be taken off.
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, 0);  // unqueues every buffer
    music_.reset();
    musicPaused_ = false;
    musicDrained_ = false;
    // An end that nobody has taken yet is dropped too, so it cannot be mistaken for the end of the
    // next track.
    musicFinished_ = false;
}

void OpenAlAudioBackend::pauseMusic() {
    if (!music_ || musicPaused_) return;
    makeCurrent();
    alSourcePause(musicSource_);
    musicPaused_ = true;
}

void OpenAlAudioBackend::resumeMusic() {
    if (!music_ || !musicPaused_) return;
    makeCurrent();
    musicPaused_ = false;
    alSourcePlay(musicSource_);
}

void OpenAlAudioBackend::setMusicVolume(float volume) {
    makeCurrent();
    // Kept as well as applied, because playMusic() sets the source's gain from it for each track.
    musicVolume_ = volume;
    alSourcef(musicSource_, AL_GAIN, volume);
}

void OpenAlAudioBackend::update(double dt) {
    makeCurrent();
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // A looping source does not stop by itself, so it stays here until stopEffect().
        if (!it->second.paused && state == AL_STOPPED) {
            finished_.push_back(it->first);
            releaseSource(it->second.source);
            // The source was released above while the iterator was still valid; erase() gives the
            // next voice to look at.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    refillMusic();
}

// Swapping empties finished_, so each end is handed out once.
std::vector<unsigned> OpenAlAudioBackend::takeFinishedEffects() {
    std::vector<unsigned> out;
    out.swap(finished_);
    return out;
}

// Reading clears the flag, so one end of a track gives true once.
bool OpenAlAudioBackend::takeMusicFinished() {
    bool finished = musicFinished_;
    musicFinished_ = false;
    return finished;
}

}  // namespace engine
