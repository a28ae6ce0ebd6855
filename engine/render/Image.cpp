#include "engine/render/Image.h"

#include <png.h>  // libpng: decoding

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fcntl.h>     // open: a picture's header alone
#include <sys/stat.h>  // fstat
#include <unistd.h>    // pread, close

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PixelScalar.h"
#include "engine/render/PngEncoder.h"

namespace engine {
namespace {

// libpng reports fatal errors by calling png_error, which longjmps back to our
// setjmp. Everything that must survive that jump lives in this struct, on the
// caller's side of the setjmp, so no C++ object is constructed between the two.
struct PngReader {
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char message[160] = "";
    std::vector<uint8_t> pixels;
    // With intoWords, the RGBA8 bytes go into words instead (premultiplied in place after).
    bool intoWords = false;
    std::vector<uint32_t> words;
    // Row starts inside pixels, so pixels must not be resized once these are set.
    std::vector<png_bytep> rows;
};

// libpng requires that this does not return. The message is copied into the reader first, because
// the jump abandons the frames below decodeInto.
void onPngError(png_structp png, png_const_charp msg) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof(reader->message), "%s", msg ? msg : "error");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}  // ancillary oddities are not worth a log line

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // Comparing with what is left avoids a sum that could overflow. With size 100 and offset 90, a
    // request for 12 bytes exceeds the 10 left; png_error jumps away, so the copy below is not
    // reached.
    if (length > reader->size - reader->offset) {
        png_error(png, "file is truncated");
    }
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Returns false with reader.message set; on success reader.pixels (or reader.words) holds RGBA8.
bool decodeInto(PngReader& reader, int& width, int& height) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(reader.message, sizeof(reader.message), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(reader.message, sizeof(reader.message), "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);
    png_set_chunk_malloc_max(png, 8u << 20);  // text and ICC chunks; pixels are ours
    png_read_info(png, info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
    if (std::size_t(w) * h * 4 > Image::kMaxDecodedBytes) {
        std::snprintf(reader.message, sizeof(reader.message),
                      "%ux%u would take %zu bytes decoded, more than the %zu allowed", unsigned(w),
                      unsigned(h), std::size_t(w) * h * 4, Image::kMaxDecodedBytes);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    // Everything becomes 8-bit RGBA: palettes and low-depth grey expand, tRNS becomes
    // alpha, 16-bit scales down, grey spreads to RGB, and opaque types gain alpha 255.
    png_set_expand(png);
    png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) {
        png_error(png, "unexpected pixel layout");
    }
    uint8_t* base = nullptr;
    if (reader.intoWords) {
        reader.words.resize(std::size_t(w) * h);
        base = reinterpret_cast<uint8_t*>(reader.words.data());
    } else {
        reader.pixels.resize(std::size_t(w) * h * 4);
        base = reader.pixels.data();
    }
    reader.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        reader.rows[y] = base + std::size_t(y) * w * 4;
    }
    png_read_image(png, reader.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

Image::Image(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        bytes_.assign(std::size_t(width) * height * 4, 0);
    }
}

Image::Image(int width, int height, std::vector<uint8_t> bytes) {
    // On a mismatch the members keep their defaults, so width, height and bytes always agree. The
    // size is compared before the vector is moved from.
    if (width > 0 && height > 0 && bytes.size() == std::size_t(width) * height * 4) {
        width_ = width;
        height_ = height;
        bytes_ = std::move(bytes);
    }
}

Color4B Image::pixel(int x, int y) const {
    // An empty image has width 0, so every position is out of range and the null data pointer is
    // not used.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = bytes_.data() + (std::size_t(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

// The signature check and the decode, into reader; false with *error set.
bool decodeMemory(const uint8_t* data, std::size_t size, PngReader& reader, int& width, int& height,
                  std::string* error) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        if (error) *error = "not a PNG file";
        return false;
    }
    reader.data = data;
    reader.size = size;
    if (!decodeInto(reader, width, height)) {
        if (error) *error = reader.message;
        return false;
    }
    return true;
}

bool decodeFile(const std::string& path, PngReader& reader, int& width, int& height,
                std::string* error) {
    std::string bytes, why;
    if (!FileUtils::readFile(path, bytes, why)) {
        // A file that is there but gives no bytes failed to read; anything else to open.
        if (error) {
            *error = FileUtils::regularFileExists(path) ? "cannot read file" : "cannot open file";
        }
        return false;
    }
    return decodeMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), reader, width,
                        height, error);
}

}  // namespace

std::optional<Image> Image::decodePng(const uint8_t* data, std::size_t size, std::string* error) {
    PngReader reader;
    int width = 0, height = 0;
    if (!decodeMemory(data, size, reader, width, height, error)) return std::nullopt;
    return Image(width, height, std::move(reader.pixels));
}

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    PngReader reader;
    int width = 0, height = 0;
    if (!decodeFile(path, reader, width, height, error)) return std::nullopt;
    return Image(width, height, std::move(reader.pixels));
}

std::optional<Image::Premultiplied> Image::loadPngPremultiplied(const std::string& path,
                                                                std::string* error) {
    PngReader reader;
    reader.intoWords = true;
    Premultiplied out;
    if (!decodeFile(path, reader, out.width, out.height, error)) return std::nullopt;
    // Each word holds R, G, B, A bytes; it becomes the a8r8g8b8 word premultipliedPixels()
    // makes, in the same place: one picture's worth of memory, not two.
    for (uint32_t& word : reader.words) {
        uint8_t p[4];
        std::memcpy(p, &word, 4);
        const uint32_t a = p[3];
        word = (a << 24) | (pixel::multiply(p[0], a) << 16) | (pixel::multiply(p[1], a) << 8) |
               pixel::multiply(p[2], a);
    }
    out.pixels = std::move(reader.words);
    return out;
}

std::optional<std::size_t> Image::pngDecodedBytes(const std::string& path) {
    // The signature (8 bytes), the IHDR chunk's length and type (8), then width and height.
    unsigned char head[24];
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const ssize_t n = regular ? ::pread(fd, head, sizeof head, 0) : -1;
    ::close(fd);
    static constexpr unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (n != ssize_t(sizeof head) || std::memcmp(head, kStart, sizeof kStart) != 0)
        return std::nullopt;
    auto word = [&](int at) {
        return std::size_t(head[at]) << 24 | std::size_t(head[at + 1]) << 16 |
               std::size_t(head[at + 2]) << 8 | std::size_t(head[at + 3]);
    };
    return word(16) * word(20) * 4;
}

std::vector<uint8_t> Image::encodePng(bool withAlpha) const {
    // The empty vector is what savePng() takes as failure, before it touches the target path.
    if (empty()) return {};
    return PngEncoder::encode(bytes_.data(), width_, height_, withAlpha);
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    std::vector<uint8_t> png = encodePng(withAlpha);
    if (png.empty()) {
        Log::format("Image: cannot encode \"%s\" (%dx%d)", path.c_str(), width_, height_);
        return false;
    }
    // A fresh temporary file, never an existing name or a link planted there; a
    // screenshot need not survive a power cut, so no syncs.
    std::string error;
    if (!AtomicFile::write(path,
                           std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                           error, 0644, false)) {
        Log::format("Image: cannot write \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool Image::savePngInFolder(const std::string& folder, const std::string& fileName,
                            bool withAlpha) const {
    // The name must stay inside the folder: no separators, no "." or "..".
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos) {
        Log::format("Image: refusing to save \"%s\": not a plain file name", fileName.c_str());
        return false;
    }
    // With no folder the bare name is used, relative to the current directory.
    if (folder.empty()) return savePng(fileName, withAlpha);
    const bool slash = folder.back() == '/';
    return savePng(slash ? folder + fileName : folder + "/" + fileName, withAlpha);
}

void Image::flipVertically() {
    const std::size_t stride = std::size_t(width_) * 4;
    std::vector<uint8_t> row(stride);
    // Works inwards from both ends. With 5 rows it swaps 0 with 4 and 1 with 3, and row 2 stays;
    // an empty image starts with bottom at -1 and swaps nothing.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = bytes_.data() + top * stride;
        uint8_t* b = bytes_.data() + bottom * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

Image Image::flippedVertically() const {
    Image copy = *this;
    copy.flipVertically();
    return copy;
}

std::vector<uint32_t> Image::premultipliedPixels() const {
    std::vector<uint32_t> pixels(std::size_t(width_) * height_);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &bytes_[i * 4];
        uint32_t a = p[3];
        // Bytes R, G, B, A become a word with alpha on top: (200, 100, 50) at alpha 128 gives 100,
        // 50 and 25, so 0x80643219.
        pixels[i] = (a << 24) | (pixel::multiply(p[0], a) << 16) | (pixel::multiply(p[1], a) << 8) |
                    pixel::multiply(p[2], a);
    }
    return pixels;
}

TexturePtr Image::toTexture(std::string name) const {
    return std::make_shared<const Texture>(width_, height_, premultipliedPixels(), std::move(name));
}

Image Image::fromTexture(const Texture& texture) {
    return fromPremultiplied(texture.data(), texture.width(), texture.height(), texture.width());
}

// stride may exceed width: the source skips to each new row while out runs on without gaps. Null
// pixels give a transparent picture of the size asked for.
Image Image::fromPremultiplied(const uint32_t* pixels, int width, int height, int stride) {
    Image image(width, height);
    if (image.empty() || !pixels) return image;
    uint8_t* out = image.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, out += 4) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // The division below would give the same values, as (c * 255 + 127) / 255 is c.
            if (a == 255) {  // most of a frame: the channels stand as they are
                out[0] = uint8_t(p >> 16);
                out[1] = uint8_t(p >> 8);
                out[2] = uint8_t(p);
                out[3] = 255;
                continue;
            }
            // Keeps the division below from dividing by zero; colour stored under zero alpha is
            // dropped.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            uint32_t c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            // At alpha 128 a channel of 100 gives (25500 + 64) / 128 = 199, though it may have
            // been 200 before premultiplying. A channel of 200 at alpha 100 would give 510 and is
            // held at 255.
            for (int i = 0; i < 3; ++i) {
                // Round to nearest; a premultiplied channel above alpha is clamped.
                out[i] = uint8_t(std::min<uint32_t>(255, (c[i] * 255 + a / 2) / a));
            }
            out[3] = uint8_t(a);
        }
    }
    return image;
}

}  // namespace engine
