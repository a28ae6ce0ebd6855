/*
 * Maps each play state to a fixed lowercase word; a value outside the enumerators also reads
 * "stopped".
 */
#include "engine/audio/AudioState.h"

namespace engine {

const char* playStateName(PlayState state) {
    switch (state) {
        case PlayState::Playing:
            return "playing";
        case PlayState::Paused:
            return "paused";
        case PlayState::Stopped:
            return "stopped";
    }
    return "stopped";
}

}  // namespace engine
