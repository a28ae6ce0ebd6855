#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Image picture(6, 4);
        picture.setPixel(0, 0, {1, 2, 3, 255});
        ASSERT_TRUE(picture.savePng(temp_.file("Button.png")));
        temp_.write("Broken.png", "\x89PNG\r\n\x1a\n not really");
    }
    // Resolves names inside the fixture folder, "" when there is no such file.
    TextureCache::Resolver resolver() {
        return [dir = temp_.path()](const std::string& name) {
            std::string p = dir + "/" + name;
            return std::filesystem::exists(p) ? p : std::string();
        };
    }
    // Tests run side by side, so each has a folder of its own.
    test::TempDir temp_;
};

}  // namespace

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndEmpties) {
    TextureCache cache(resolver());
    TexturePtr a = cache.addImage("Button.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 6);  // one picture pixel per design point
    EXPECT_EQ(a->height(), 4);
    EXPECT_EQ(a->name(), temp_.file("Button.png"));
    EXPECT_EQ(cache.addImage("Button.png"), a);  // a hit shares the texture
    EXPECT_EQ(cache.find(temp_.file("Button.png")), a);
    EXPECT_EQ(cache.count(), 1u);

    TexturePtr shot = cache.addImage(Image(2, 2), "screenshot");
    EXPECT_EQ(cache.find("screenshot"), shot);
    EXPECT_EQ(cache.count(), 2u);

    const std::size_t live = Texture::liveCount();
    cache.removeAll();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(a->width(), 6);  // holders keep their texture
    EXPECT_EQ(Texture::liveCount(), live);
    shot.reset();
    EXPECT_EQ(Texture::liveCount(), live - 1);  // the last holder let it go
    TexturePtr again = cache.addImage("Button.png");
    EXPECT_NE(again, a);  // loaded afresh
}

// Short of memory, what only the cache holds goes; what a scene holds stays cached and shared.
TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatSomeoneHolds) {
    TextureCache cache(resolver());
    TexturePtr shown = cache.addImage("Button.png");
    cache.addImage(Image(2, 2), "left over");
    const std::size_t live = Texture::liveCount();
    EXPECT_EQ(cache.removeUnused(), 1u);
    EXPECT_EQ(Texture::liveCount(), live - 1);
    EXPECT_EQ(cache.find("left over"), nullptr);
    EXPECT_EQ(cache.addImage("Button.png"), shown);
    EXPECT_EQ(cache.removeUnused(), 0u);
}

TEST_F(TextureCacheTest, FailuresGiveNullAndOneLineNamingTheFile) {
    TextureCache cache(resolver());
    for (const char* name : {"Missing.png", "Broken.png"}) {
        SCOPED_TRACE(name);
        const std::size_t before = Log::count();
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_EQ(cache.addImage(name), nullptr);  // the next frame asks again
        ASSERT_EQ(Log::count(), before + 1);
        EXPECT_NE(Log::lines().back().find(name), std::string::npos);
    }
    EXPECT_EQ(cache.count(), 0u);
    // A file that appears later (a saved picture) loads then.
    ASSERT_TRUE(Image(3, 3).savePng(temp_.file("Missing.png")));
    EXPECT_TRUE(cache.addImage("Missing.png"));
}

// Pictures decoded ahead on worker threads: whether a worker finished, is at work or never
// started, the cache gives the same texture, makes it only when asked (so texture ids and
// counts do not depend on the workers' timing) and logs failures as it always did.
TEST_F(TextureCacheTest, PicturesDecodedAheadLoadAsTheyWouldHaveAndLogTheSame) {
    for (int i = 0; i < 8; ++i) {
        Image big(300, 200);
        big.setPixel(i, 7, {200, 100, 50, 128});
        ASSERT_TRUE(big.savePng(temp_.file("Big" + std::to_string(i) + ".png")));
    }
    const std::vector<std::string> names = {"Big0.png",   "Big1.png",   "Big2.png",   "Big3.png",
                                            "Big4.png",   "Big5.png",   "Big6.png",   "Big7.png",
                                            "Button.png", "Broken.png", "Missing.png"};
    TextureCache cold(resolver());
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TextureCache cache(resolver());
        const std::size_t live = Texture::liveCount();
        cache.warmInBackground(names);
        EXPECT_EQ(Texture::liveCount(), live) << "decoding ahead makes no texture";
        // Asked for at once, while the workers are at some of them, or after they finished.
        if (round % 2) std::this_thread::sleep_for(std::chrono::milliseconds(round));
        const std::size_t logged = Log::count();
        for (const std::string& name : names) {
            TexturePtr warm = cache.addImage(name);
            TexturePtr reference = cold.addImage(name);
            ASSERT_EQ(bool(warm), bool(reference)) << name;
            if (warm) {
                EXPECT_EQ(warm->pixels(), reference->pixels()) << name;
                EXPECT_EQ(warm->name(), reference->name());
                EXPECT_EQ(cache.addImage(name), warm);
            }
        }
        // One line each for the broken and the missing file, from this cache (the cold one
        // reported them once, in the first round).
        EXPECT_EQ(Log::count(), logged + (round == 0 ? 4u : 2u));
        cache.warmInBackground(names);  // then dropped unfinished: the cache goes first
    }
}

// A backend that holds its own copy lets a picture file's pixels go; whoever reads them next
// gets the same pixels decoded again, or, should the file be gone by then, a clear picture
// and one line. Pictures made in memory cannot be read again and keep theirs.
TEST_F(TextureCacheTest, PictureFilePixelsLetGoAreReadAgainFromTheFile) {
    TextureCache cache(resolver());
    TexturePtr button = cache.addImage("Button.png");
    ASSERT_TRUE(button);
    const std::vector<uint32_t> original = button->pixels();
    button->releasePixels();
    EXPECT_FALSE(button->holdsPixels());
    EXPECT_EQ(button->pixels(), original);
    EXPECT_TRUE(button->holdsPixels());

    button->releasePixels();
    std::filesystem::remove(temp_.file("Button.png"));
    const std::size_t before = Log::count();
    EXPECT_EQ(button->pixels(), std::vector<uint32_t>(original.size(), 0u));
    EXPECT_EQ(Log::count(), before + 1);

    TexturePtr made = cache.addImage(Image(2, 2), "made");
    made->releasePixels();
    EXPECT_TRUE(made->holdsPixels());
}
