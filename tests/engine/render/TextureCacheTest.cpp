#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = temp_.path();
        Image picture(6, 4);
        picture.setPixel(0, 0, {1, 2, 3, 255});
        ASSERT_TRUE(picture.savePng((dir_ / "Button.png").string()));
        std::ofstream(dir_ / "Broken.png") << "\x89PNG\r\n\x1a\n not really";
    }
    // Resolves names inside the fixture folder, "" when there is no such file.
    TextureCache::Resolver resolver() {
        return [dir = dir_](const std::string& name) {
            auto p = dir / name;
            return std::filesystem::exists(p) ? p.string() : std::string();
        };
    }
    // Tests run side by side, so each has a folder of its own.
    test::TempDir temp_;
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndEmpties) {
    TextureCache cache(resolver());
    TexturePtr a = cache.addImage("Button.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 6);  // one picture pixel per design point
    EXPECT_EQ(a->height(), 4);
    EXPECT_EQ(a->name(), (dir_ / "Button.png").string());
    EXPECT_EQ(cache.addImage("Button.png"), a);  // a hit shares the texture
    EXPECT_EQ(cache.find((dir_ / "Button.png").string()), a);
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
    ASSERT_TRUE(Image(3, 3).savePng((dir_ / "Missing.png").string()));
    EXPECT_TRUE(cache.addImage("Missing.png"));
}
