/*
 * Steps one 64-bit state kept by the running engine and scrambles each result from the value
 * before the step.
 */
#include "engine/base/Random.h"

#include "engine/base/Current.h"
#include "engine/base/EngineThread.h"

namespace engine {
namespace {
// xorshift-style PCG: small, fast and identical on every platform, unlike
// the standard distributions whose output is implementation-defined.
constexpr uint64_t kInc = 0xda3e39cb94b95bdbULL;

uint64_t& state(const char* call) {
    EngineThread::check(call);
    return Current<Random::State>::require(call).value;
}

}  // namespace

void Random::seed(uint32_t seed) {
    uint64_t& s = state("Random::seed");
    s = 0;
    // From zero, this leaves s at kInc; the later step mixes the seed in.
    next();
    s += seed;
    next();
}

uint32_t Random::next() {
    uint64_t& s = state("Random::next");
    uint64_t old = s;
    s = old * 6364136223846793005ULL + kInc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Masked because rot 0 would shift by 32, which is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::nextFloat() {
    // 24 bits fit a float exactly, so the top is 16777215/16777216, below 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened since the full int span, 2^32, overflows 32 bits.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(next() % span));
}

}  // namespace engine
