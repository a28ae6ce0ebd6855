// The one random source of the engine and the game: its state belongs to the running engine
// (a fresh engine starts from the same state), and the host seeds it so a scripted run repeats
// exactly. Engine thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    // What a run of the source remembers; engine::Engine owns one.
    struct State {
        uint64_t value = 0x853c49e6748fea9bULL;
    };

    static void seed(uint32_t seed);
    // Next 32-bit value (full range).
    static uint32_t next();
    // Uniform in [0, 1).
    static float nextFloat();
    // Uniform in [-1, 1): the variance factor of particle properties.
    static float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }
    // Uniform integer in [lo, hi], inclusive; lo when hi < lo.
    static int range(int lo, int hi);
};

}  // namespace engine
