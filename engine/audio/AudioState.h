// What the audio engine knows about the sounds it was asked to play. The
// engine keeps this itself (backends only make noise), so headless runs and
// tests see the same states a device would, and the headless dump prints it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class PlayState { Playing, Paused, Stopped };

// "playing", "paused" or "stopped": the words the dump uses.
const char* playStateName(PlayState state);

struct MusicState {
    std::string file;  // as the caller named it, not the resolved path
    bool loop = false;
    float volume = 1.0f;  // 0..1
    PlayState state = PlayState::Stopped;
};

struct EffectState {
    unsigned id = 0;
    std::string file;  // as the caller named it
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;   // -1 left .. 1 right
    float gain = 1.0f;  // 0..1, multiplied with the effects volume
    PlayState state = PlayState::Stopped;
};

// One call into the audio engine, in call order.
struct AudioEvent {
    uint64_t frame = 0;
    std::string op;  // the method name, such as "playEffect"
    std::optional<std::string> file;
    std::optional<unsigned> id;
    std::optional<float> value;  // volume setters: the value as clamped
};

}  // namespace engine
