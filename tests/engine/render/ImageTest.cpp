/*
 * Checks reading, writing and converting pictures through Image. writeFixture builds PNG bytes in
 * memory with libpng itself, so decoding is tested against files the encoder did not make, while
 * gradient supplies small pictures with varied colour and alpha for round trips, damage and
 * saving. Results are compared by pixel, by byte or by the reason given on refusal. Tests that
 * touch the disk work in temporary folders, and the saving tests also compare Log::count() before
 * and after, since a refused save must leave exactly one line.
 */
#include "engine/render/Image.h"

#include <png.h>       // writes fixtures in colour types our encoder never produces
#include <sys/stat.h>  // mkfifo

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/PngBomb.h"

using namespace engine;

namespace {

// One format for writeFixture to produce. The fields must form a pair of colour type and depth
// that PNG permits, and trns belongs only to types without an alpha channel.
struct PngKind {
    const char* what;
    int colourType;
    int depth;
    bool interlaced;
    bool trns;  // a tRNS chunk (palette alpha, or the transparent grey / RGB value)
};

// A 5 x 3 grey ramp in the given format: pixel (x, y) has level 51 * x (0..204),
// row 1 is white and, with trns, pixel (0, 0) is transparent.
std::vector<uint8_t> writeFixture(const PngKind& kind) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep d, png_size_t n) {
            // libpng delivers the file in many pieces, so each is appended to the vector passed as
            // the io pointer.
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), d, d + n);
        },
        nullptr);
    const int w = 5, h = 3;
    png_set_IHDR(png, info, w, h, kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[6];
    // Six greys from 0 to 255 in steps of 51, so palette index 5 is white and an index means the
    // same level as in the other formats.
    for (int i = 0; i < 6; ++i) palette[i] = {png_byte(51 * i), png_byte(51 * i), png_byte(51 * i)};
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 6);
    // One alpha entry is enough: palette entries beyond the end of tRNS count as opaque, so only
    // index 0 becomes transparent.
    png_byte alphas[1] = {0};
    png_color_16 transparent{};  // level 0 is the transparent value
    if (kind.trns) {
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, alphas, 1, nullptr);
        } else {
            png_set_tRNS(png, info, nullptr, 0, &transparent);
        }
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const int maxLevel = (1 << kind.depth) - 1;
    // Two bytes per sample cover the deepest format, 16 bits. The zero fill matters because packed
    // samples are ORed into their bytes below.
    std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(w * channels * 2 + 8, 0));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int level = y == 1 ? 5 : x;  // 0..5 steps
            for (int c = 0; c < channels; ++c) {
                bool alpha = (kind.colourType & PNG_COLOR_MASK_ALPHA) && c == channels - 1;
                // A palette sample is the index itself, alpha is full, and a colour is scaled to
                // the depth. Level 4 gives 4 * 255 / 5 = 204 at 8 bits and 4 * 15 / 5 = 12 at 4
                // bits; at 1 bit the division leaves 0 for levels 0 to 4 and 1 only for level 5.
                int v = kind.colourType == PNG_COLOR_TYPE_PALETTE ? level
                        : alpha                                   ? maxLevel
                                                                  : level * maxLevel / 5;
                int sample = x * channels + c;
                if (kind.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][sample * 2] = uint8_t(v >> 8);
                    rows[y][sample * 2 + 1] = uint8_t(v & 0xFF);
                } else if (kind.depth == 8) {
                    rows[y][sample] = uint8_t(v);
                } else {  // packed samples, most significant first
                    int bit = sample * kind.depth;
                    // At depth 4, sample 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low
                    // half. Sample 2 starts at bit 8 and shifts by 4, the high half.
                    rows[y][bit / 8] |= uint8_t(v << (8 - kind.depth - bit % 8));
                }
            }
        }
        pointers.push_back(rows[y].data());
    }
    // Takes all rows at once because an interlaced file goes over them in several passes; rows is
    // never resized, so the pointers stay valid.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Channels wrap modulo 256 in wider or taller pictures, for example red at x = 7 is 280 - 256 =
// 24. Only column 0 is opaque in the small sizes, as alpha falls by 30 a column.
Image gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           {uint8_t(x * 40), uint8_t(y * 60), uint8_t(200), uint8_t(255 - x * 30)});
    return image;
}

}  // namespace

TEST(Image, DecodesEveryColourTypeAndDepthToRgba8) {
    const PngKind kinds[] = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
        {"grey 4-bit interlaced", PNG_COLOR_TYPE_GRAY, 4, true, false},
        {"grey 8-bit with tRNS", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey+alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
        {"palette 4-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette 8-bit interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, false},
        {"RGB 8-bit with tRNS", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"RGBA 8-bit interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
        {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
    };
    test::TempDir dir;
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        std::vector<uint8_t> bytes = writeFixture(kind);
        std::string error;
        std::optional<Image> image = Image::decodePng(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(image) << error;
        ASSERT_EQ(image->width(), 5);
        ASSERT_EQ(image->height(), 3);
        // A 1-bit grey picture has only black and white.
        const uint8_t end = kind.depth == 1 ? 0 : 204, mid = kind.depth == 1 ? 0 : 102;
        // The four pixels checked here lie in Adam7 passes 2, 5, 7 and 1, so an interlaced file
        // whose passes are put in the wrong place shows up.
        EXPECT_EQ(image->pixel(4, 0), Color4B(end, end, end, 255));
        EXPECT_EQ(image->pixel(2, 2), Color4B(mid, mid, mid, 255));
        EXPECT_EQ(image->pixel(0, 1), Color4B(255, 255, 255, 255));
        EXPECT_EQ(image->pixel(0, 0).a, kind.trns ? 0 : 255);
        // Decoded straight into premultiplied words, a file gives the texture's very pixels.
        const std::string path = dir.write("kind.png", std::string(bytes.begin(), bytes.end()));
        std::optional<Image::Premultiplied> words = Image::loadPngPremultiplied(path);
        ASSERT_TRUE(words);
        EXPECT_EQ(words->width, 5);
        EXPECT_EQ(words->height, 3);
        // Compares two routes to the same words: loading from disk straight to premultiplied, and
        // decoding to RGBA first and multiplying afterwards.
        EXPECT_EQ(words->pixels, image->premultipliedPixels());
    }
}

TEST(Image, PngRoundTripWithAndWithoutAlpha) {
    Image image = gradient(7, 4);
    std::vector<uint8_t> withAlpha = image.encodePng(true);
    std::optional<Image> back = Image::decodePng(withAlpha.data(), withAlpha.size());
    ASSERT_TRUE(back);
    // Comparing straight bytes with alpha down to 75 catches any premultiplying on the way, which
    // would round the colours.
    EXPECT_EQ(back->bytes(), image.bytes());

    // Without alpha the file is RGB and keeps each pixel's own colour.
    std::vector<uint8_t> opaque = image.encodePng(false);
    ASSERT_GT(opaque.size(), 26u);
    // The offset is 8 bytes of signature, 8 of chunk length and type, 8 of width and height, and 1
    // of bit depth. The size assertion above keeps the index in range.
    EXPECT_EQ(opaque[25], PNG_COLOR_TYPE_RGB);  // colour type byte of IHDR
    back = Image::decodePng(opaque.data(), opaque.size());
    ASSERT_TRUE(back);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 7; ++x) {
            Color4B p = image.pixel(x, y);
            EXPECT_EQ(back->pixel(x, y), Color4B(p.r, p.g, p.b, 255));
        }
    }
}

// Pictures cut into several of the writer's bands (deflated apart, joined into one stream),
// with a last band part full, in both colour types, read back by libpng.
TEST(Image, PngRoundTripAcrossTheWritersBands) {
    for (int height : {1, 64, 65, 200}) {
        Image image(37, height);
        uint32_t state = 12345;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 37; ++x) {
                // A fixed seed and wrapping unsigned arithmetic give the same picture on every
                // run. The top byte is taken because the low bits of such a generator repeat after
                // short periods.
                state = state * 1103515245u + 12345u;
                const uint8_t noise = uint8_t(state >> 24);
                // Runs and noise, so the deflater both matches and gives up.
                image.setPixel(x, y, {uint8_t(x < 20 ? y : noise), noise, uint8_t(x * 7), noise});
            }
        for (bool alpha : {true, false}) {
            SCOPED_TRACE(testing::Message() << "height " << height << (alpha ? " RGBA" : " RGB"));
            std::vector<uint8_t> png = image.encodePng(alpha);
            std::string error;
            std::optional<Image> back = Image::decodePng(png.data(), png.size(), &error);
            ASSERT_TRUE(back) << error;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 37; ++x) {
                    Color4B p = image.pixel(x, y);
                    ASSERT_EQ(back->pixel(x, y), alpha ? p : Color4B(p.r, p.g, p.b, 255))
                        << x << "," << y;
                }
        }
    }
}

TEST(Image, CorruptTruncatedOrHostileDataIsRefusedWithAReason) {
    std::vector<uint8_t> good = gradient(16, 16).encodePng(true);
    // The cuts follow the PNG layout: 8 bytes are the signature, 20 end just after the width, and
    // the closing chunk takes 12. Cutting 30 therefore removes that chunk and 18 bytes before it.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"cut in the header", {good.begin(), good.begin() + 20}},
        {"cut in the pixels", {good.begin(), good.end() - 30}},
        {"no end chunk", {good.begin(), good.end() - 12}},
    };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x5A;  // inside IDAT: the CRC no longer matches
    cases.push_back({"damaged pixels", flipped});
    std::vector<uint8_t> huge = good;
    // The width is big-endian at bytes 16 to 19, so 00 01 00 00 reads as 65536.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    cases.push_back({"oversized", huge});
    for (auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::string error;
        EXPECT_FALSE(Image::decodePng(bytes.data(), bytes.size(), &error));
        EXPECT_FALSE(error.empty());
    }
    // Every prefix of a good file is refused without a crash.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        EXPECT_FALSE(Image::decodePng(good.data(), n)) << n;
    }
}

// A few kilobytes can declare gigabytes: pictures are held to Image::kMaxDecodedBytes decoded,
// judged from the header before a pixel is decoded, and pngDecodedBytes reads that header alone.
TEST(Image, PicturesPastTheDecodedLimitAreRefusedFromTheirHeader) {
    test::TempDir dir;
    struct Case {
        uint32_t width, height;
        bool loads;
    };
    // The middle two sizes close in on the limit: 2896 x 2896 x 4 is 33,547,264 bytes and must
    // load, 2904 x 2896 x 4 is 33,639,936 and must not.
    for (const Case& c : {Case{2048, 2048, true}, Case{2896, 2896, true}, Case{2904, 2896, false},
                          Case{8192, 8192, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string path = dir.file("bomb.png");
        test::writePngBomb(path, c.width, c.height);
        // The header's size is reported for refused pictures too, so a caller can learn it without
        // decoding.
        EXPECT_EQ(Image::pngDecodedBytes(path), std::size_t(c.width) * c.height * 4);
        std::string error;
        std::optional<Image> image = Image::loadPng(path, &error);
        EXPECT_EQ(bool(image), c.loads) << error;
        if (!c.loads) {
            // Looks for the limit's own wording, so a refusal for some other reason does not pass.
            EXPECT_NE(error.find("allowed"), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(Image::pngDecodedBytes(dir.file("missing.png")));
    // Six bytes, fewer than the eight of a PNG signature, so there is no header to read.
    EXPECT_FALSE(Image::pngDecodedBytes(dir.write("short.png", "\x89PNG\r\n")));
}

TEST(Image, FlipAndTextureConversion) {
    Image image = gradient(3, 4);
    Image flipped = image.flippedVertically();
    EXPECT_EQ(flipped.pixel(1, 0), image.pixel(1, 3));
    EXPECT_EQ(flipped.flippedVertically().bytes(), image.bytes());

    Image clear(2, 1);
    clear.setPixel(0, 0, {255, 128, 0, 128});
    clear.setPixel(1, 0, {10, 20, 30, 0});
    TexturePtr texture = clear.toTexture("t");
    // Alpha 128 is 0x80; red becomes 255 * 128 / 255 = 128 (0x80), green 128 * 128 / 255 = 64
    // (0x40) and blue stays 0.
    EXPECT_EQ(texture->pixels()[0], 0x80804000u);  // premultiplied a8r8g8b8
    EXPECT_EQ(texture->pixels()[1], 0u);
    Image back = Image::fromTexture(*texture);
    // Green comes back as 64 * 255 / 128 = 127.5, so the exact 128 depends on rounding up.
    EXPECT_EQ(back.pixel(0, 0), Color4B(255, 128, 0, 128));
    // Multiplying by alpha 0 erased the colour, so 10, 20, 30 cannot return.
    EXPECT_EQ(back.pixel(1, 0), Color4B(0, 0, 0, 0));
    // Opaque pixels survive the round trip exactly.
    Image opaque = gradient(3, 4);
    for (int x = 0; x < 3; ++x) opaque.setPixel(x, 0, {uint8_t(x), 77, 250, 255});
    EXPECT_EQ(Image::fromTexture(*opaque.toTexture()).pixel(2, 0), Color4B(2, 77, 250, 255));
}

TEST(Image, SavesOnlyInsideTheGivenFolder) {
    namespace fs = std::filesystem;
    // A folder inside a folder of its own, so an escape would be caught, not left in /tmp.
    test::TempDir temp;
    const fs::path dir = fs::path(temp.path()) / "saves";
    fs::create_directories(dir);
    Image image = gradient(4, 4);
    EXPECT_TRUE(image.savePngInFolder(dir.string(), "Image_Save.png", false));
    EXPECT_TRUE(fs::exists(dir / "Image_Save.png"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary file left beside it
        EXPECT_EQ(entry.path().filename(), "Image_Save.png");
    std::optional<Image> back = Image::loadPng((dir / "Image_Save.png").string());
    ASSERT_TRUE(back);
    // The source alpha here is 255 - 3 * 30 = 165; passing false to the save drops it, and the
    // file reads back opaque.
    EXPECT_EQ(back->pixel(3, 3).a, 255);

    std::size_t before = Log::count();
    // Had the name been followed, the picture would land in the parent folder, which is still
    // inside temp and is checked below.
    EXPECT_FALSE(image.savePngInFolder(dir.string(), "../escape.png"));
    EXPECT_FALSE(image.savePngInFolder(dir.string(), ".."));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.png"));
    EXPECT_EQ(Log::count(), before + 2);
    // A folder that does not exist: refused with one line, nothing half-written.
    EXPECT_FALSE(image.savePngInFolder((dir / "missing").string(), "a.png"));
    EXPECT_EQ(Log::count(), before + 3);
    EXPECT_NE(Log::lines().back().find("a.png"), std::string::npos);
}

// A link planted at the old fixed temporary name, or at the picture's own name, is
// never written through; a pipe or folder at the picture's name is refused, not replaced.
TEST(Image, SaveWritesNothingThroughPlantedLinksOrOverSpecialFiles) {
    namespace fs = std::filesystem;
    // The refusals below are expected, so their lines are kept off stderr. The setting outlives
    // this test, hence the reset at the end.
    Log::setEchoToStderr(false);
    const Image image = gradient(4, 4);
    const struct {
        const char* what;
        bool saves;
    } cases[] = {
        {"link at .tmp", true}, {"link at the name", true}, {"pipe", false}, {"folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder, elsewhere;
        const std::string outside = elsewhere.file("theirs.txt");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // save runs.
        std::ofstream(outside) << "theirs";
        const std::string path = folder.file("Image_Save.png");
        const std::string kind = c.what;
        if (kind == "link at .tmp") fs::create_symlink(outside, path + ".tmp");
        if (kind == "link at the name") fs::create_symlink(outside, path);
        if (kind == "pipe") {
            // Opening a pipe for writing normally waits for a reader, and none exists here, so a
            // save that simply opened the path would hang.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        if (kind == "folder") fs::create_directory(path);
        const std::size_t before = Log::count();
        EXPECT_EQ(image.savePngInFolder(folder.path(), "Image_Save.png", false), c.saves);
        EXPECT_EQ(Log::count(), before + (c.saves ? 0 : 1));
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
        if (c.saves) {
            // symlink_status does not follow links, so this holds only if the planted link was
            // replaced by a real file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_TRUE(Image::loadPng(path));
        }
    }
    Log::setEchoToStderr(true);
}

TEST(Image, LoadingWhatIsNoPictureFileFailsWithAReason) {
    test::TempDir temp;
    const std::string notPng = temp.file("notes.png");
    std::ofstream(notPng) << "plain text";
    const struct {
        std::string path, reason;
    } cases[] = {
        {temp.file("missing.png"), "cannot open file"},
        {temp.path(), "cannot open file"},  // a folder (reading one used to throw)
        {notPng, "not a PNG file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Image::loadPng(c.path, &error)) << c.path;
        // The whole text is compared, so rewording a reason in the loader means changing it here
        // too.
        EXPECT_EQ(error, c.reason) << c.path;
    }
}
