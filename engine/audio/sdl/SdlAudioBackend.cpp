#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// The mixer's callbacks are plain functions; they reach the one open backend here.
std::atomic<SdlAudioBackend*> gOpen{nullptr};

int toMixVolume(float v) {
    // v is a volume already clamped to 0..1, so adding a half rounds to nearest.
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

// SDL_mixer adds channels into the device's 16 bits with saturation: a spoken prompt, the
// music and two effects together pass full scale. Mixed 12 dB down, the sum has room for
// four full-scale sounds at once; the limiter puts the 12 dB back and holds the peaks of the
// rarer coincidences at -0.5 dBFS, above the loudest file's own peak (-0.67 dBFS), so a
// sound alone passes untouched. (Quieter pack files would cost every platform loudness for
// what is this mixer's fault, and no fixed gain bounds every overlap.)
constexpr float kHeadroom = 0.25f;
constexpr float kCeiling = 0.944f;  // -0.5 dBFS

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() {
    if (gOpen.load()) {
        Log::write("the SDL_mixer backend is already open", "AudioEngine");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::write(std::string("no audio device: ") + SDL_GetError(), "AudioEngine");
        return nullptr;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    int got = Mix_Init(wanted);
    if (!(got & MIX_INIT_MP3)) {
        // Not fatal: WAV effects still play, and each MP3 then logs as undecodable.
        Log::write(std::string("SDL_mixer has no MP3 decoder: ") + Mix_GetError(), "AudioEngine");
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write(std::string("cannot open the audio device: ") + Mix_GetError(), "AudioEngine");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
    gOpen.store(backend.get());
    Mix_ChannelFinished(&SdlAudioBackend::onChannelFinished);
    Mix_HookMusicFinished(&SdlAudioBackend::onMusicFinished);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        backend->limiter_ = std::make_unique<MixLimiter>(channels, rate, kCeiling, 1 / kHeadroom);
        backend->headroom_ = kHeadroom;
        Mix_VolumeMusic(toMixVolume(backend->headroom_));
        Mix_SetPostMix(&SdlAudioBackend::onPostMix, backend.get());
    } else {
        Log::write("the mixer's output is not 16-bit; it is not limited", "AudioEngine");
    }
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);  // under the device lock: the limiter is free after this
    if (limiter_ && limiter_->limitedFrames() > 0) {
        // For listening checks: how much of the session the limiter shaped, and how deep.
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        Log::format("AudioEngine: the limiter was over 0.1 dB down for %.0f ms, at most %.1f dB",
                    1000.0 * static_cast<double>(limiter_->limitedFrames()) / std::max(rate, 1),
                    -20.0 * std::log10(static_cast<double>(limiter_->lowestGain())));
    }
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    gOpen.store(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Mixer thread, with the audio device locked: queue only.
void SdlAudioBackend::onChannelFinished(int channel) {
    if (SdlAudioBackend* self = gOpen.load()) {
        std::lock_guard lock(self->queueMutex_);
        self->finishedChannels_.push_back(channel);
    }
}

// Mixer thread, with the audio device locked.
void SdlAudioBackend::onPostMix(void* self, unsigned char* stream, int bytes) {
    MixLimiter& limiter = *static_cast<SdlAudioBackend*>(self)->limiter_;
    std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(int16_t);
    limiter.process(reinterpret_cast<int16_t*>(stream), samples / limiter.channels());
}

void SdlAudioBackend::onMusicFinished() {
    if (SdlAudioBackend* self = gOpen.load()) {
        std::lock_guard lock(self->queueMutex_);
        self->musicFinished_ = true;
    }
}

AudioLoadResult SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    stopMusic();
    if (!FileUtils::regularFileExists(path)) return AudioLoadResult::Missing;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return AudioLoadResult::Undecodable;
    // loops: -1 repeats for ever, 0 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        Log::write(std::string("cannot play music: ") + Mix_GetError(), "AudioEngine");
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return AudioLoadResult::Undecodable;
    }
    return AudioLoadResult::Ok;
}

void SdlAudioBackend::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();  // calls the finished hook on this thread; forget that below
    Mix_FreeMusic(music_);
    music_ = nullptr;
    std::lock_guard lock(queueMutex_);
    musicFinished_ = false;
}

void SdlAudioBackend::pauseMusic() {
    if (music_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(toMixVolume(volume * headroom_));
}

AudioLoadResult SdlAudioBackend::playEffect(unsigned id, const std::string& path, bool loop,
                                            float pitch, float pan, float gain) {
    // Settle channels that finished, so a free channel is not mistaken for a busy one.
    drainFinished();
    Mix_Chunk* chunk = nullptr;
    auto cached = chunks_.find(path);
    if (cached != chunks_.end()) {
        chunk = cached->second;
    } else {
        if (!FileUtils::regularFileExists(path)) return AudioLoadResult::Missing;
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return AudioLoadResult::Undecodable;
        chunks_[path] = chunk;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: double them and try again.
        int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count > 0 ? count * 2 : 16);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::write(std::string("cannot play effect: ") + Mix_GetError(), "AudioEngine");
        return AudioLoadResult::Undecodable;
    }
    // The channel was free, so whatever played on it before has ended.
    auto previous = owner_.find(channel);
    if (previous != owner_.end()) {
        finished_.push_back(previous->second);
        voices_.erase(previous->second);
    }
    owner_[channel] = id;
    Voice voice{channel, gain};
    voices_[id] = voice;
    applyVolume(voice);
    // Panning is a per-channel effect that outlives the sound: set it every time.
    // (255, 255) unregisters it, which keeps centred sounds cheap.
    Uint8 left = static_cast<Uint8>(pan > 0 ? 255.0f * (1.0f - pan) + 0.5f : 255);
    Uint8 right = static_cast<Uint8>(pan < 0 ? 255.0f * (1.0f + pan) + 0.5f : 255);
    Mix_SetPanning(channel, left, right);
    return AudioLoadResult::Ok;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second.channel;
}

void SdlAudioBackend::applyVolume(const Voice& voice) const {
    Mix_Volume(voice.channel, toMixVolume(voice.gain * effectsVolume_ * headroom_));
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    voices_.erase(id);
    owner_.erase(channel);
    Mix_HaltChannel(channel);  // its finished callback finds no owner and is dropped
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (const auto& [id, voice] : voices_) applyVolume(voice);
}

void SdlAudioBackend::drainFinished() {
    std::vector<int> channels;
    {
        std::lock_guard lock(queueMutex_);
        channels.swap(finishedChannels_);
    }
    for (int channel : channels) {
        auto it = owner_.find(channel);
        if (it == owner_.end()) continue;
        // A finish queued before the channel was handed to a newer effect:
        // the channel is busy again, so that report is not about its owner.
        if (Mix_Playing(channel)) continue;
        finished_.push_back(it->second);
        voices_.erase(it->second);
        owner_.erase(it);
    }
}

void SdlAudioBackend::update(double dt) {
    drainFinished();
}

std::vector<unsigned> SdlAudioBackend::takeFinishedEffects() {
    std::vector<unsigned> out;
    out.swap(finished_);
    return out;
}

bool SdlAudioBackend::takeMusicFinished() {
    std::lock_guard lock(queueMutex_);
    bool finished = musicFinished_;
    musicFinished_ = false;
    return finished;
}

}  // namespace engine
