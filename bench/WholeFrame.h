// One whole frame as the benchmarks time it in every renderer they compare: the target
// filled black, then the list, and the pixels kept from the optimiser, so each renderer
// is timed doing the same work.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/CairoDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRenderer.h"

namespace bench {

inline void drawWhole(engine::SoftwareRenderer& renderer, const engine::DrawList& list) {
    renderer.clear({0, 0, 0, 255});
    renderer.draw(list);
    benchmark::DoNotOptimize(renderer.pixels());
    benchmark::ClobberMemory();
}

inline void drawWhole(CairoDraw& cairo, const engine::DrawList& list) {
    cairo.clear({0, 0, 0, 255});
    cairo.draw(list);
    benchmark::DoNotOptimize(cairo.data());
    benchmark::ClobberMemory();
}

}  // namespace bench
