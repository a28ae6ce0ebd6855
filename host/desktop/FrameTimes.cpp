/*
 * Prints timing figures to standard error: how long frames took, and how much CPU time each thread
 * used during a run. For the second, the caller takes threadTimes() before the run and passes it
 * to reportRun(), which reads the counters again and prints the differences.
 */
#include "host/desktop/FrameTimes.h"

#include <unistd.h>  // getpid: the main thread's id

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace spotdiff {

void reportFrameTimes(const std::vector<double>& times, const char* prefix) {
    if (times.empty()) return;
    std::vector<std::size_t> order(times.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts frame numbers, not times, so the report can say which frame was slow; equal times put
    // the earlier frame first.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return times[a] > times[b] || (times[a] == times[b] && a < b);
    });
    std::vector<double> sorted(times);
    std::sort(sorted.begin(), sorted.end());
    std::fprintf(stderr, "%sframes %zu: worst %.2f ms (frame %zu)", prefix, times.size(),
                 times[order[0]], order[0] + 1);
    for (std::size_t i = 1; i < std::min<std::size_t>(5, order.size()); ++i)
        std::fprintf(stderr, ", %.2f (frame %zu)", times[order[i]], order[i] + 1);
    // Both indexes round down and stay in range: 200 frames give p99 at index 198, the second
    // slowest, and 4 frames give the median at index 2, the upper of the middle two.
    std::fprintf(stderr, "; p99 %.2f ms, median %.2f ms\n", sorted[sorted.size() * 99 / 100],
                 sorted[sorted.size() / 2]);
}

}  // namespace spotdiff

namespace spotdiff {

std::vector<ThreadTime> threadTimes() {
    std::vector<ThreadTime> out;
    const std::filesystem::path tasks = "/proc/self/task";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(tasks, ec)) {
        ThreadTime t;
        t.tid = std::atoi(entry.path().filename().c_str());
        std::ifstream comm(entry.path() / "comm"), stat(entry.path() / "schedstat");
        std::getline(comm, t.name);
        unsigned long long ns = 0;
        // A thread can end between the listing and this read; it is then left out.
        if (!(stat >> ns)) continue;
        t.ms = double(ns) / 1e6;
        // On Linux the main thread's id equals the process id.
        if (t.tid == int(::getpid())) t.name = "engine";
        out.push_back(t);
    }
    return out;
}

void reportRun(long frames, double wallMs, const std::vector<ThreadTime>& before) {
    std::fprintf(stderr, "run %ld frames in %.3f ms\n", frames, wallMs);
    for (const ThreadTime& t : threadTimes()) {
        // A thread started after the first reading has no match in before, so its whole time
        // counts.
        double since = t.ms;
        for (const ThreadTime& b : before)
            if (b.tid == t.tid) since -= b.ms;
        std::fprintf(stderr, "thread %s: %.3f ms\n", t.name.c_str(), since);
    }
}

}  // namespace spotdiff
