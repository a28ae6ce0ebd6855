// Float seconds as callers write them (0.1f, 2.2f) turned into the double that the
// decimal means (0.1, 2.2), so sums of many intervals do not gather the float's
// representation error: 1000 ticks of 0.1f end at 100 s, not 100.0000015 s.
#pragma once

#include <cmath>

#include "engine/base/RealChars.h"

namespace engine {

inline double decimalSeconds(float seconds) {
    if (!std::isfinite(seconds)) return 0.0;
    char buf[32];
    auto res = toChars(buf, buf + sizeof buf, seconds);  // shortest text that round-trips
    double value = seconds;
    fromChars(buf, res.ptr, value);
    return value;
}

}  // namespace engine
