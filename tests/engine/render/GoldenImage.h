// Compares a rendered picture with a committed golden PNG. Header-only so that
// other modules' tests (labels, particles, the game) can include it.
//
//   EXPECT_TRUE(golden::compare(image, "sprite_transforms.png"));
//
// A bare name is looked up in tests/engine/render/golden/; a path with a '/' is
// taken relative to the source tree. On a mismatch the actual picture is written
// to <build>/golden-actual/<name> and the message gives the largest channel
// difference and where it is. SPOTDIFF_UPDATE_GOLDEN=1 rewrites the goldens instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "engine/render/Image.h"

namespace golden {

inline std::string goldenPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return std::string(SPOTDIFF_SOURCE_DIR) + "/" + name;
    return std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/render/golden/" + name;
}

inline std::string actualPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(SPOTDIFF_BINARY_DIR) / "golden-actual";
    std::filesystem::create_directories(dir);
    return (dir / std::filesystem::path(name).filename()).string();
}

// Keeps the picture a test made beside the build for a person to look at; says where, or that
// it could not.
inline std::string keepActual(const engine::Image& actual, const std::string& name) {
    const std::string path = actualPath(name);
    return actual.savePng(path, true) ? "actual written to " + path
                                      : "the actual picture could not be written to " + path;
}

// Premultiplied channel values are compared, so the colour of (nearly) invisible
// pixels does not count. tolerance is the largest allowed difference per channel (0..255).
inline ::testing::AssertionResult compare(const engine::Image& actual, const std::string& name,
                                          int tolerance = 2) {
    const std::string path = goldenPath(name);
    const char* update = std::getenv("SPOTDIFF_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (!actual.savePng(path, true))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "updated " << path;
    }
    std::string why;
    std::optional<engine::Image> expected = engine::Image::loadPng(path, &why);
    if (!expected) {
        return ::testing::AssertionFailure()
               << "golden " << path << " unreadable (" << why << "); " << keepActual(actual, name)
               << "; run with SPOTDIFF_UPDATE_GOLDEN=1 to create it";
    }
    if (expected->width() != actual.width() || expected->height() != actual.height()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " differs from golden "
               << expected->width() << "x" << expected->height() << "; "
               << keepActual(actual, name);
    }
    int worst = 0, worstX = 0, worstY = 0, over = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            engine::Color4B a = actual.pixel(x, y), e = expected->pixel(x, y);
            int pa[4] = {a.r * a.a / 255, a.g * a.a / 255, a.b * a.a / 255, a.a};
            int pe[4] = {e.r * e.a / 255, e.g * e.a / 255, e.b * e.a / 255, e.a};
            int diff = 0;
            for (int i = 0; i < 4; ++i) diff = std::max(diff, std::abs(pa[i] - pe[i]));
            if (diff > tolerance) ++over;
            if (diff > worst) worst = diff, worstX = x, worstY = y;
        }
    }
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    const std::string kept = keepActual(actual, name);
    return ::testing::AssertionFailure()
           << name << ": " << over << " pixels differ by more than " << tolerance
           << "; largest difference " << worst << " at (" << worstX << ", " << worstY
           << ") from the top left; " << kept;
}

}  // namespace golden
