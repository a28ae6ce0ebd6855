#include "engine/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>   // sources and buffers
#include <AL/alc.h>  // devices and contexts
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>  // OpenAL Soft's loopback device and output limiter
#endif

#include <algorithm>
#include <cmath>

#include "engine/audio/openal/PcmStream.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr float kHeadroom = 0.5f;           // 6 dB down: coinciding prompts and jingles fit
constexpr int kMusicBuffers = 4;            // queued pieces of the music track
constexpr std::size_t kMusicFrames = 8192;  // each about 0.19 s at 44.1 kHz
constexpr std::size_t kMaxSources = 32;     // more effects than this at once are refused

ALenum formatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Pan -1 (left) .. 1 (right) as a position on a circle round a listener who faces -z, so a
// centred sound is as loud as an unpanned one.
void placeSource(ALuint source, float pan) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
}

// A panned effect needs one channel: OpenAL places mono sources only.
std::vector<int16_t> toMono(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = int16_t((int(stereo[2 * i]) + int(stereo[2 * i + 1])) / 2);
    return mono;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::create() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::write("Audio (OpenAL): no output device; the game plays silent");
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    if (!b->openContext(device, 0, false)) return nullptr;
    return b;
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::createLoopback(int sampleRate) {
#ifdef __EMSCRIPTEN__
    (void)sampleRate;
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::write("Audio (OpenAL): no loopback device in this OpenAL");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        Log::write("Audio (OpenAL): the loopback device did not open");
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioBackend> b(new OpenAlAudioBackend());
    if (!b->openContext(device, sampleRate, true)) return nullptr;
    return b;
#endif
}

bool OpenAlAudioBackend::openContext(void* deviceHandle, int sampleRate, bool loopback) {
    auto* device = static_cast<ALCdevice*>(deviceHandle);
    device_ = device;
    loopback_ = loopback;
    std::vector<ALCint> attrs;
#ifndef __EMSCRIPTEN__
    if (loopback) {
        attrs.insert(attrs.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
    }
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter"))
        attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
#endif
    attrs.push_back(0);
    ALCcontext* context = alcCreateContext(device, attrs.data());
    if (!context || !alcMakeContextCurrent(context)) {
        Log::write("Audio (OpenAL): no context on the output device; the game plays silent");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        device_ = nullptr;
        return false;
    }
    context_ = context;
    ALCint rate = sampleRate;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    sampleRate_ = rate > 0 ? rate : sampleRate;
    alListenerf(AL_GAIN, kHeadroom);
    alGenSources(1, &musicSource_);
    alSourcei(musicSource_, AL_SOURCE_RELATIVE, AL_TRUE);
    musicBuffers_.resize(kMusicBuffers);
    alGenBuffers(kMusicBuffers, musicBuffers_.data());
    return true;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!context_) return;
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    releaseMusic();
    alDeleteSources(1, &musicSource_);
    alDeleteBuffers(ALsizei(musicBuffers_.size()), musicBuffers_.data());
    for (auto& [id, e] : effects_) {
        alSourceStop(e.source);
        alDeleteSources(1, &e.source);
    }
    if (!spareSources_.empty())
        alDeleteSources(ALsizei(spareSources_.size()), spareSources_.data());
    for (auto& [path, b] : buffers_) alDeleteBuffers(1, &b.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// --- music ---------------------------------------------------------------------------------

AudioLoadResult OpenAlAudioBackend::playMusic(const std::string& path, bool loop) {
    releaseMusic();
    bool missing = false;
    music_ = PcmStream::open(path, &missing);
    if (!music_) return missing ? AudioLoadResult::Missing : AudioLoadResult::Undecodable;
    musicLoop_ = loop;
    musicEnded_ = musicFinished_ = musicPaused_ = false;
    alSourcef(musicSource_, AL_GAIN, musicVolume_);
    fillMusic();  // and starts it
    return AudioLoadResult::Ok;
}

void OpenAlAudioBackend::releaseMusic() {
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, 0);  // unqueues everything
    music_.reset();
    musicEnded_ = musicPaused_ = false;
}

void OpenAlAudioBackend::stopMusic() {
    releaseMusic();
    musicFinished_ = false;
}

void OpenAlAudioBackend::pauseMusic() {
    if (!music_) return;
    musicPaused_ = true;
    alSourcePause(musicSource_);
}

void OpenAlAudioBackend::resumeMusic() {
    if (!music_ || !musicPaused_) return;
    musicPaused_ = false;
    alSourcePlay(musicSource_);
}

void OpenAlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    alSourcef(musicSource_, AL_GAIN, volume);
}

// Tops the music's queue up to kMusicBuffers pieces, going back to the start at the end of a
// looping file, so the next piece starts with the file's first sample.
void OpenAlAudioBackend::fillMusic() {
    if (!music_) return;
    ALint queued = 0, processed = 0;
    alGetSourcei(musicSource_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(musicSource_, AL_BUFFERS_PROCESSED, &processed);
    std::vector<ALuint> free;
    if (queued == 0) {
        free = musicBuffers_;
    } else if (processed > 0) {
        free.resize(std::size_t(processed));
        alSourceUnqueueBuffers(musicSource_, processed, free.data());
    }
    for (ALuint buffer : free) {
        if (musicEnded_) break;
        pcm_.clear();
        while (pcm_.size() < kMusicFrames * std::size_t(music_->channels())) {
            const std::size_t want = kMusicFrames - pcm_.size() / std::size_t(music_->channels());
            if (music_->read(pcm_, want) > 0) continue;
            if (!musicLoop_ || !music_->rewind()) {
                musicEnded_ = true;
                break;
            }
        }
        if (pcm_.empty()) break;
        alBufferData(buffer, formatOf(music_->channels()), pcm_.data(),
                     ALsizei(pcm_.size() * sizeof(int16_t)), music_->rate());
        alSourceQueueBuffers(musicSource_, 1, &buffer);
    }
    // A source stops only when it has played all it holds: the end of the track, or (a long
    // stall) a queue that ran dry, which starts again with what was just queued.
    if (musicPaused_) return;
    ALint state = 0;
    alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (state == AL_STOPPED && musicEnded_) {
        releaseMusic();
        musicFinished_ = true;
        return;
    }
    alGetSourcei(musicSource_, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) alSourcePlay(musicSource_);
}

// --- effects -------------------------------------------------------------------------------

const OpenAlAudioBackend::Buffer* OpenAlAudioBackend::effectBuffer(const std::string& path,
                                                                   AudioLoadResult& result) {
    auto it = buffers_.find(path);
    if (it != buffers_.end()) return &it->second;
    bool missing = false;
    std::unique_ptr<PcmStream> stream = PcmStream::open(path, &missing);
    if (!stream) {
        result = missing ? AudioLoadResult::Missing : AudioLoadResult::Undecodable;
        return nullptr;
    }
    std::vector<int16_t> pcm = stream->readAll();
    if (stream->channels() == 2) pcm = toMono(pcm);
    if (pcm.empty()) {
        result = AudioLoadResult::Undecodable;
        return nullptr;
    }
    Buffer b;
    alGenBuffers(1, &b.name);
    alBufferData(b.name, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)),
                 stream->rate());
    return &buffers_.emplace(path, b).first->second;
}

unsigned OpenAlAudioBackend::takeSource() {
    if (!spareSources_.empty()) {
        const unsigned s = spareSources_.back();
        spareSources_.pop_back();
        return s;
    }
    if (effects_.size() >= kMaxSources) return 0;
    ALuint s = 0;
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;
}

void OpenAlAudioBackend::applyEffectGain(const Effect& e) const {
    alSourcef(e.source, AL_GAIN, e.gain * effectsVolume_);
}

AudioLoadResult OpenAlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                               float pitch, float pan, float gain) {
    AudioLoadResult result = AudioLoadResult::Ok;
    const Buffer* buffer = effectBuffer(path, result);
    if (!buffer) return result;
    stopEffect(id);
    const unsigned source = takeSource();
    if (!source) {
        Log::write("Audio (OpenAL): too many sounds at once; " + path + " not played");
        return AudioLoadResult::Ok;  // the file is fine: the engine plays it as ended
    }
    Effect e{source, gain, false};
    alSourcei(source, AL_BUFFER, ALint(buffer->name));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    placeSource(source, pan);
    applyEffectGain(e);
    alSourcePlay(source);
    effects_[id] = e;
    return AudioLoadResult::Ok;
}

void OpenAlAudioBackend::stopEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    alSourceStop(it->second.source);
    alSourcei(it->second.source, AL_BUFFER, 0);
    spareSources_.push_back(it->second.source);
    effects_.erase(it);
}

void OpenAlAudioBackend::pauseEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    it->second.paused = true;
    alSourcePause(it->second.source);
}

void OpenAlAudioBackend::resumeEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused) return;
    it->second.paused = false;
    alSourcePlay(it->second.source);
}

void OpenAlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (const auto& [id, e] : effects_) applyEffectGain(e);
}

// --- frames --------------------------------------------------------------------------------

void OpenAlAudioBackend::update(double) {
    fillMusic();
    for (auto it = effects_.begin(); it != effects_.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !it->second.paused) {
            finished_.push_back(it->first);
            alSourcei(it->second.source, AL_BUFFER, 0);
            spareSources_.push_back(it->second.source);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<unsigned> OpenAlAudioBackend::takeFinishedEffects() {
    std::vector<unsigned> out;
    out.swap(finished_);
    return out;
}

bool OpenAlAudioBackend::takeMusicFinished() {
    const bool f = musicFinished_;
    musicFinished_ = false;
    return f;
}

void OpenAlAudioBackend::renderLoopback(std::vector<float>& out, int frames) {
#ifdef __EMSCRIPTEN__
    (void)out;
    (void)frames;
#else
    if (!loopback_ || frames <= 0) return;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(static_cast<ALCdevice*>(device_), "alcRenderSamplesSOFT"));
    if (!render) return;
    const std::size_t at = out.size();
    out.resize(at + std::size_t(frames) * 2);
    render(static_cast<ALCdevice*>(device_), out.data() + at, frames);
#endif
}

}  // namespace engine
