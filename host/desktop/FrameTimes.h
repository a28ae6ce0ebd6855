// Frame times for bench/measure.py (SPOTDIFF_TIMING=frames), on standard error so dumps and
// the log stay the same: "PREFIXframes N: worst X ms (frame K), X2 (frame K2), ...; p99 P ms,
// median M ms".
#pragma once

#include <vector>

namespace spotdiff {

void reportFrameTimes(const std::vector<double>& ms, const char* prefix = "");

}  // namespace spotdiff
