// Writes PNG files, quickly: the game saves whole 1024 x 768 screens (screenshots,
// the share picture) while it runs. Rows take the Sub filter alone (no search over
// the five filters), zlib runs at level 1, and the rows are cut into bands of a
// fixed height that are deflated side by side on worker threads and joined into
// one zlib stream (each band ends on a sync flush; their Adler-32 sums are
// combined). The bytes depend only on the picture, never on the number of cores.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class PngEncoder {
  public:
    // `rgba`: width * height pixels of 4 bytes (straight alpha), rows top-down. With
    // alpha the file is RGBA, otherwise RGB holding each pixel's own colour channels.
    // Empty for an empty picture or when zlib fails.
    static std::vector<uint8_t> encode(const uint8_t* rgba, int width, int height, bool withAlpha);

    // Rows per band: small enough to share a screen among the cores, big enough that
    // the sync flush between bands costs nothing worth counting.
    static constexpr int kBandRows = 64;
};

}  // namespace engine
