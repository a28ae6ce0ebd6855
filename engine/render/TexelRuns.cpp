/*
 * Cuts premultiplied texels into per-row runs, then draws from them with a choice of skip, copy or
 * blend for each run. analyse() classifies texels by the alpha byte alone and fills one flat run
 * array plus row offsets; blitRuns() walks those rows and clips each run to the wanted columns.
 * The runs of a row lie in order and cover it without gaps.
 */
#include "engine/render/TexelRuns.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelMath.h"

namespace engine {

std::optional<TexelRuns> TexelRuns::analyse(const uint32_t* pixels, int width, int height,
                                            int stride) {
    // Run keeps start and length in 16 bits, hence the width limit.
    if (width <= 0 || height <= 0 || width > 65535) return std::nullopt;
    TexelRuns result;
    result.rowStart_.reserve(std::size_t(height) + 1);
    // A 64 x 64 picture may have 4096 / 8 + 64 = 576 runs; with more it is given up.
    const std::size_t budget = std::size_t(width) * height / kMinRun + height;
    for (int y = 0; y < height; ++y) {
        result.rowStart_.push_back(uint32_t(result.runs_.size()));
        const uint32_t* row = pixels + std::size_t(y) * stride;
        auto kindAt = [&](int x) {
            uint32_t a = row[x] >> 24;
            return a == 0 ? Transparent : a == 255 ? Opaque : Mixed;
        };
        int x = 0;
        while (x < width) {
            Kind kind = kindAt(x);
            int end = x + 1;
            while (end < width && kindAt(end) == kind) ++end;
            if (kind != Mixed && end - x < kMinRun) kind = Mixed;
            // A short run joins the mixed run before it.
            if (kind == Mixed && !result.runs_.empty() &&
                result.runs_.size() > result.rowStart_.back() &&
                result.runs_.back().kind == Mixed) {
                // The size test against rowStart_ stops a run from joining the last one of the row
                // above. After 10 opaque texels, 3 clear and 7 half-clear ones make {10, 3}, which
                // then grows to length 20 - 10 = 10.
                result.runs_.back().length = uint16_t(end - result.runs_.back().start);
            } else {
                result.runs_.push_back({uint16_t(x), uint16_t(end - x), kind});
            }
            x = end;
        }
        if (result.runs_.size() > budget) return std::nullopt;
    }
    result.rowStart_.push_back(uint32_t(result.runs_.size()));
    std::size_t mixed = 0;
    for (const Run& run : result.runs_) mixed += run.kind == Mixed ? run.length : 0;
    result.mixedShare_ = double(mixed) / (double(width) * height);
    return result;
}

void blitRuns(const TexelRuns& runs, const uint32_t* texels, int texelStride, int x0, int y0, int w,
              int h, uint32_t* target, int targetStride, int dx, int dy) {
    const int x1 = x0 + w;
    for (int j = 0; j < h; ++j) {
        const uint32_t* src = texels + std::size_t(y0 + j) * texelStride;
        // Shifted by dx - x0 so that one texture column indexes both rows: with x0 = 4 and dx =
        // 10, column 4 lands at 10. Nothing is clipped to the target here, so the rectangle must
        // lie inside it.
        uint32_t* dst = target + std::size_t(dy + j) * targetStride + (dx - x0);
        for (const TexelRuns::Run& run : runs.row(y0 + j)) {
            const int a = std::max<int>(run.start, x0);
            const int b = std::min<int>(run.start + run.length, x1);
            if (a >= b || run.kind == TexelRuns::Transparent) continue;
            if (run.kind == TexelRuns::Opaque) {
                std::memcpy(dst + a, src + a, std::size_t(b - a) * 4);
                continue;
            }
            pixel::overRow(src + a, dst + a, b - a);
        }
    }
}

}  // namespace engine
