#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/PngBomb.h"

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

// What waits decoded ahead stays within the budget's room beside the cache, a new list drops
// what the last one decoded and nobody took, and a picture whose header declares more than
// Image::kMaxDecodedBytes is never decoded ahead and is refused, once logged, when asked for.
TEST_F(TextureCacheTest, DecodingAheadStaysWithinTheBudgetAndDropsWhatIsNotTaken) {
    constexpr std::size_t kPicture = 100 * 100 * 4;
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"})
        ASSERT_TRUE(Image(100, 100).savePng(temp_.file(name)));
    test::writePngBomb(temp_.file("Bomb.png"), 4096, 4096);
    TextureCache cache(resolver());
    cache.setBudget(3 * kPicture);
    TexturePtr held = cache.addImage("A.png");  // the cache's own: one picture of the three

    cache.warmInBackground({"Bomb.png", "B.png", "C.png", "D.png"});
    cache.finishWarming();
    EXPECT_EQ(cache.warmedBytes(), 2 * kPicture) << "room for two beside A";

    cache.warmInBackground({"D.png"});
    cache.finishWarming();
    EXPECT_LE(cache.warmedBytes(), kPicture) << "B and C dropped, untaken";
    EXPECT_TRUE(cache.addImage("D.png"));
    EXPECT_EQ(cache.warmedBytes(), 0u);

    const std::size_t before = Log::count();
    EXPECT_EQ(cache.addImage("Bomb.png"), nullptr);
    EXPECT_EQ(cache.addImage("Bomb.png"), nullptr);
    ASSERT_EQ(Log::count(), before + 1);
    EXPECT_NE(Log::lines().back().find("allowed"), std::string::npos) << Log::lines().back();
}

// Past the budget the cache lets go of textures only it holds, least recently asked for
// first; one a sprite holds stays, and an evicted picture asked for again loads again.
TEST_F(TextureCacheTest, PastTheBudgetTexturesNobodyHoldsAreEvicted) {
    constexpr std::size_t kPicture = 100 * 100 * 4;
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"})
        ASSERT_TRUE(Image(100, 100).savePng(temp_.file(name)));
    TextureCache cache(resolver());
    cache.setBudget(2 * kPicture);
    TexturePtr held = cache.addImage("A.png");
    cache.addImage("B.png");
    cache.addImage("C.png");  // past the budget: B, asked for least recently, goes
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_TRUE(cache.find(temp_.file("A.png")));
    EXPECT_FALSE(cache.find(temp_.file("B.png")));
    cache.addImage("D.png");
    EXPECT_TRUE(cache.find(temp_.file("A.png"))) << "held by a sprite: never evicted";
    EXPECT_EQ(cache.textureBytes(), 2 * kPicture);
    TexturePtr again = cache.addImage("B.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels(), held->pixels());

    // Decoding ahead makes its room from what is not on its list: the unheld texture that is
    // not listed goes, a listed one stays though asked for longer ago.
    TextureCache full(resolver());
    full.setBudget(3 * kPicture);
    full.addImage("D.png");
    full.addImage("B.png");
    TexturePtr c = full.addImage("C.png");
    full.warmInBackground({"D.png", "A.png"});
    full.finishWarming();
    EXPECT_FALSE(full.find(temp_.file("B.png"))) << "unlisted, and the room was needed";
    EXPECT_TRUE(full.find(temp_.file("D.png"))) << "listed: spared though older";
    EXPECT_EQ(full.warmedBytes(), kPicture);

    // Nothing is evicted under the budget: the count stays as it was.
    cache.setBudget(TextureCache::kDefaultBudgetBytes);
    for (const char* name : {"A.png", "B.png", "C.png", "D.png"}) cache.addImage(name);
    EXPECT_EQ(cache.count(), 4u);
}
