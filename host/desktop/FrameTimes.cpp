#include "host/desktop/FrameTimes.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace spotdiff {

void reportFrameTimes(const std::vector<double>& times, const char* prefix) {
    if (times.empty()) return;
    std::vector<std::size_t> order(times.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return times[a] > times[b] || (times[a] == times[b] && a < b);
    });
    std::vector<double> sorted(times);
    std::sort(sorted.begin(), sorted.end());
    std::fprintf(stderr, "%sframes %zu: worst %.2f ms (frame %zu)", prefix, times.size(),
                 times[order[0]], order[0] + 1);
    for (std::size_t i = 1; i < std::min<std::size_t>(5, order.size()); ++i)
        std::fprintf(stderr, ", %.2f (frame %zu)", times[order[i]], order[i] + 1);
    std::fprintf(stderr, "; p99 %.2f ms, median %.2f ms\n", sorted[sorted.size() * 99 / 100],
                 sorted[sorted.size() / 2]);
}

}  // namespace spotdiff
