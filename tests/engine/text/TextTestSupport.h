// Shared pieces of the text tests: where the system's Noto fonts live, and a
// golden-image check for text textures that needs nothing but libpng.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine::test {

// Debian's fonts-noto-core / fonts-noto-cjk install these.
inline const std::string kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
inline const std::string kNotoArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline const std::string kNotoDevanagari =
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
inline const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

bool fileExists(const std::string& path);

// Compares a white text texture with tests/engine/text/golden/<name>.png, stored as
// 8-bit grey coverage. Every channel may differ by at most tolerance. With
// SPOTDIFF_UPDATE_GOLDEN=1 the golden is (re)written instead. Returns an empty
// string on success, else what went wrong; the actual picture is then saved under
// the build folder for a look.
std::string compareWithGolden(const Texture& texture, const std::string& name, int tolerance = 8);

}  // namespace engine::test
