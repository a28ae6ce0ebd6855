/*
 * Checks a rendered text texture against a stored grey PNG and answers with a message that is
 * empty on a match. The texture is first reduced to the top byte of each pixel. In update mode
 * that picture becomes the new golden; otherwise the golden is read back and compared with the
 * texture, size first and then pixel by pixel. When the golden can't be read or a comparison
 * fails, the reduced picture is written under the build folder.
 */
#include "tests/engine/text/TextTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <png.h>

namespace engine::test {
namespace {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> grey;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool writeGrey(const std::string& path, const GreyImage& img) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callback passed above, libpng reports a failure by jumping back to this point.
    // The file was opened before it, so returning from here still closes it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, img.width, img.height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) {
        // Rows are packed without padding, width bytes each. The cast comes before the
        // multiplication so that the offset is computed in size_t rather than int.
        png_write_row(png, img.grey.data() + static_cast<std::size_t>(y) * img.width);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readGrey(const std::string& path, GreyImage* img) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Asks libpng to convert whatever the file holds to one byte per pixel. It has to be set
    // before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_GRAY;
    img->width = static_cast<int>(image.width);
    img->height = static_cast<int>(image.height);
    img->grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, img->grey.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

int channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

}  // namespace

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string compareWithGolden(const Texture& texture, const std::string& name, int tolerance) {
    const std::string golden =
        std::string(SPOTDIFF_SOURCE_DIR) + "/tests/engine/text/golden/" + name + ".png";
    GreyImage actual{texture.width(), texture.height(), {}};
    actual.grey.reserve(texture.pixels().size());
    for (uint32_t p : texture.pixels()) actual.grey.push_back(static_cast<uint8_t>(p >> 24));

    const char* update = std::getenv("SPOTDIFF_UPDATE_GOLDEN");
    // Only the exact value "1" switches to rewriting; nothing is compared in that mode.
    if (update && std::string(update) == "1") {
        return writeGrey(golden, actual) ? "" : "cannot write " + golden;
    }
    const std::string saved = std::string(SPOTDIFF_BINARY_DIR) + "/text-actual/" + name + ".png";
    GreyImage expected;
    if (!readGrey(golden, &expected)) {
        writeGrey(saved, actual);
        return "no golden " + golden + " (run with SPOTDIFF_UPDATE_GOLDEN=1 to create it)";
    }
    // Must come before the pixel loop, which uses the golden's indices on the texture's pixels.
    if (expected.width != actual.width || expected.height != actual.height) {
        writeGrey(saved, actual);
        return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               " differs from the golden's " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + "; actual saved as " + saved;
    }
    int worst = 0;
    for (std::size_t i = 0; i < expected.grey.size(); ++i) {
        // A golden grey g stands for premultiplied white at coverage g.
        const int g = expected.grey[i];
        const uint32_t p = texture.pixels()[i];
        // All four bytes must match the same grey. With g = 200 and p = 0xC8C8C8BE the lowest byte
        // is 190, so worst becomes 10 and a tolerance of 8 fails; a difference of exactly 8
        // passes.
        for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(channel(p, shift) - g));
    }
    if (worst > tolerance) {
        writeGrey(saved, actual);
        return "a channel differs by " + std::to_string(worst) + " (tolerance " +
               std::to_string(tolerance) + "); actual saved as " + saved;
    }
    return "";
}

}  // namespace engine::test
