// Frame times for bench/measure.py (SPOTDIFF_TIMING=frames), on standard error so dumps and
// the log stay the same: "PREFIXframes N: worst X ms (frame K), X2 (frame K2), ...; p99 P ms,
// median M ms".
#pragma once

#include <string>
#include <vector>

namespace spotdiff {

void reportFrameTimes(const std::vector<double>& ms, const char* prefix = "");

}  // namespace spotdiff

namespace spotdiff {

// CPU time each of the process's threads has run so far (/proc/self/task/*/schedstat), by
// thread id, with the thread's name ("engine" for the main thread).
struct ThreadTime {
    int tid = 0;
    std::string name;
    double ms = 0;
};
std::vector<ThreadTime> threadTimes();
// "run N frames in X ms", then "thread NAME: X ms" for each thread, what it ran since
// `before` (threadTimes() at the start).
void reportRun(long frames, double wallMs, const std::vector<ThreadTime>& before);

}  // namespace spotdiff
