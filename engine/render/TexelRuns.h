// Each row of a texture cut into runs of transparent, opaque and mixed texels,
// so an unscaled draw can skip the transparent parts, copy the opaque ones and
// blend only the rest. Runs shorter than kMinRun join a mixed run; a texture
// too fragmented to gain anything gets no runs. Internal to engine/render.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class TexelRuns {
  public:
    enum Kind : uint8_t { Transparent, Opaque, Mixed };
    struct Run {
        uint16_t start;
        uint16_t length;
        Kind kind;
    };
    static constexpr int kMinRun = 8;

    // pixels: premultiplied a8r8g8b8, stride in pixels. Nothing when the picture is too
    // fragmented (more than one run per kMinRun texels on average) or wider than 65535.
    static std::optional<TexelRuns> analyse(const uint32_t* pixels, int width, int height,
                                            int stride);

    // Share of texels in mixed runs, 0..1. Mostly mixed pictures blend faster in pixman.
    double mixedShare() const { return mixedShare_; }

    std::span<const Run> row(int y) const {
        return {runs_.data() + rowStart_[y], runs_.data() + rowStart_[y + 1]};
    }

  private:
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
    double mixedShare_ = 0;
};

// Blends texels over the target (premultiplied source-over, full opacity), one run at a
// time: rows [y0, y0 + h) and columns [x0, x0 + w) of the texture land at (dx, dy).
void blitRuns(const TexelRuns& runs, const uint32_t* texels, int texelStride, int x0, int y0, int w,
              int h, uint32_t* target, int targetStride, int dx, int dy);

}  // namespace engine
