#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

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
