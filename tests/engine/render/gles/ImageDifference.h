// How far two pictures of one size are apart, over premultiplied channels (so
// the colour of invisible pixels does not count): the mean absolute difference
// per channel and the largest one. Header-only, for the GL ES comparisons.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/render/Image.h"

namespace glestest {

struct ImageDifference {
    double mean = 0;  // levels (0..255), over every channel of every pixel
    int largest = 0;
    bool sameSize = true;
};

inline ImageDifference difference(const engine::Image& a, const engine::Image& b) {
    ImageDifference d;
    if (a.width() != b.width() || a.height() != b.height()) {
        d.sameSize = false;
        d.mean = 255;
        d.largest = 255;
        return d;
    }
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            const int pa[4] = {p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255, p.a};
            const int qa[4] = {q.r * q.a / 255, q.g * q.a / 255, q.b * q.a / 255, q.a};
            for (int i = 0; i < 4; ++i) {
                const int diff = std::abs(pa[i] - qa[i]);
                sum += diff;
                d.largest = std::max(d.largest, diff);
            }
        }
    }
    const long long channels = 4LL * a.width() * a.height();
    d.mean = channels ? double(sum) / double(channels) : 0.0;
    return d;
}

}  // namespace glestest
