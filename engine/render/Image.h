// A picture as plain bytes: RGBA8, straight (not premultiplied) alpha, rows top
// to bottom. This is the form pictures take on disk and in tests; drawing uses
// Texture, which is premultiplied. Converting between the two is lossy only
// where alpha is low (premultiplying rounds the colour channels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Image {
  public:
    // Pictures larger than this on either side are refused when decoding, so a
    // hostile header cannot make us allocate gigabytes.
    static constexpr int kMaxSide = 8192;
    // Nor is a picture whose RGBA8 pixels would pass this many bytes (32 MiB, 2896 x 2896):
    // a small file can declare a huge picture. Our largest (1600 x 900) takes 5.5 MB, and a
    // phone's sharpest full-screen background (2048 x 1536) 12 MB.
    static constexpr std::size_t kMaxDecodedBytes = std::size_t(32) << 20;

    Image() = default;
    // A transparent black picture; sizes <= 0 give an empty image.
    Image(int width, int height);
    // bytes.size() must be width * height * 4 (RGBA8); otherwise the image is empty.
    Image(int width, int height, std::vector<uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, R G B A per pixel.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }

    // Straight-alpha colour at (x, y), y counted from the top row. Out of range gives {0,0,0,0}.
    Color4B pixel(int x, int y) const;
    void setPixel(int x, int y, Color4B c);

    // Decodes a PNG of any colour type and bit depth into RGBA8. Returns nothing on a
    // corrupt, truncated or oversized file and, when error is given, says why there.
    static std::optional<Image> decodePng(const uint8_t* data, std::size_t size,
                                          std::string* error = nullptr);
    // Reads and decodes the file at path (a full path; no search paths involved).
    static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
    // What loadPng(path)->premultipliedPixels() gives, decoded straight into its own memory
    // (one copy of the picture, not two, while it is decoded).
    struct Premultiplied {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;  // premultiplied a8r8g8b8, rows top-down
    };
    static std::optional<Premultiplied> loadPngPremultiplied(const std::string& path,
                                                             std::string* error = nullptr);
    // The bytes of RGBA8 pixels the PNG file at path declares (width * height * 4), read from
    // its header without decoding it; nothing when it cannot be read or does not start as a PNG.
    static std::optional<std::size_t> pngDecodedBytes(const std::string& path);

    // PNG bytes; withAlpha false writes RGB with each pixel's own colour channels
    // (alpha dropped, not composited over anything). Empty vector on failure.
    std::vector<uint8_t> encodePng(bool withAlpha = true) const;
    // Writes the PNG to path through a temporary file, so a failed write never leaves a
    // half picture in place of a good one. Logs one line naming the file on failure.
    [[nodiscard]] bool savePng(const std::string& path, bool withAlpha = true) const;
    // Saves as folder/fileName. fileName must be a plain name (no directory part);
    // folder is the writable folder the caller was given.
    [[nodiscard]] bool savePngInFolder(const std::string& folder, const std::string& fileName,
                                       bool withAlpha = true) const;

    // Swaps rows so the bottom row comes first (and back).
    void flipVertically();
    Image flippedVertically() const;

    // Premultiplies into a new shared texture; name is kept for logs.
    TexturePtr toTexture(std::string name = {}) const;
    // The pixels toTexture() would hold: premultiplied a8r8g8b8, rows top-down.
    std::vector<uint32_t> premultipliedPixels() const;
    // Un-premultiplies a texture's pixels.
    static Image fromTexture(const Texture& texture);
    // Same, from raw premultiplied a8r8g8b8 pixels with a stride in pixels.
    static Image fromPremultiplied(const uint32_t* pixels, int width, int height, int stride);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
