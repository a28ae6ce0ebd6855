// The floor every frame figure is compared with: copying one 1024 x 768 ARGB frame.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline constexpr std::size_t kFramePixels = 1024 * 768;

// A source and a target frame for copyOneFrame.
struct FramePair {
    std::vector<uint32_t> from = std::vector<uint32_t>(kFramePixels, 0xFF202020u);
    std::vector<uint32_t> to = std::vector<uint32_t>(kFramePixels);
};

// One frame copy the optimiser cannot remove.
inline void copyOneFrame(FramePair& frames) {
    std::memcpy(frames.to.data(), frames.from.data(), frames.from.size() * 4);
    benchmark::DoNotOptimize(frames.to.data());
    benchmark::ClobberMemory();
}

inline void BM_FrameCopy(benchmark::State& state) {
    FramePair frames;
    for (auto _ : state) copyOneFrame(frames);
}

}  // namespace bench
