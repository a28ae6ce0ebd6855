// Pictures decoded ahead are the ones the game asks for: every picture a screen asks for
// (its level's own aside) is on the list decoded ahead of it, and nothing else in the pack,
// however much it would take, is ever decoded ahead.
#include "Classes/ScreenPictures.h"

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "Classes/AppDelegate.h"
#include "Classes/Main_Screen.h"
#include "PlayTestSupport.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/render/PngBomb.h"

namespace {

using Screen = ScreenPictures::Screen;

class ScreenPicturesTest : public gametest::PlayTest {
  protected:
    // The names the cache was asked for since the last call, a level's own pictures left out.
    std::set<std::string> newlyAsked() {
        static const std::regex levelPicture(R"((PlayArea\d+_BG|View\d+_\w+)\.png)");
        std::set<std::string> out;
        for (const std::string& key : engine::TextureCache::shared().keys()) {
            const std::string name = std::filesystem::path(key).filename().string();
            if (seen_.insert(key).second && !std::regex_match(name, levelPicture)) out.insert(name);
        }
        return out;
    }
    void expectListed(Screen screen, const char* where) {
        const std::vector<std::string> list = ScreenPictures::of(screen);
        const std::set<std::string> listed(list.begin(), list.end());
        for (const std::string& name : newlyAsked())
            EXPECT_TRUE(listed.count(name))
                << where << " asks for " << name << ", which is not decoded ahead of it";
    }
    // A session through every screen and popup (the failed popup's board is the completed one's).
    void playThrough(bool check) {
        AppDelegate app;
        app.applicationDidFinishLaunching();
        runSeconds(2.5);
        tap(Main_Screen::kLanguageButtonPos);
        runSeconds(2.0);
        if (check) expectListed(Screen::Title, "the title screen");
        tap({900, 681});
        runSeconds(0.5);
        tap(Main_Screen::kPlayButtonPos);
        runSeconds(4.5);
        if (check) expectListed(Screen::LevelSelection, "level selection");
        tap({341, 490});
        runSeconds(3.0);
        tap(gametest::kNowhere);
        runSeconds(0.5);
        PlayArea* level = PlayArea::running();
        ASSERT_NE(level, nullptr);
        level->OpenPause();
        runSeconds(1.0);
        tap({520, 250});  // resume
        runSeconds(0.5);
        level->SkipLevel();
        runSeconds(3.0);
        if (check) {
            expectListed(Screen::Play, "a level and its popups");
            // The completed popup leads to the next level: its pictures are on their way.
            for (const char* next : {"PlayArea2_BG.png", "View2_MainObject1.png"})
                EXPECT_TRUE(resolved_.count(next)) << next << " is not decoded ahead of level 2";
        }
    }
    // Records the names the cache resolves (to decode ahead, or when asked for).
    void recordResolved() {
        engine::TextureCache::shared().setResolver([this](const std::string& name) {
            resolved_.insert(name);
            return engine::FileUtils::getInstance().fullPathForFilename(name);
        });
    }
    std::set<std::string> seen_;
    std::set<std::string> resolved_;
};

TEST_F(ScreenPicturesTest, EveryPictureAScreenAsksForIsDecodedAheadOfIt) {
    recordResolved();
    playThrough(true);
    // With the pack's switches read: the pictures they add are there too.
    for (Screen screen : {Screen::Title, Screen::LevelSelection, Screen::Play})
        for (const std::string& name : ScreenPictures::of(screen))
            EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(name)) << name;
}

// A pack with pictures the game never names, each small on disk and 16 MB decoded (within
// what a picture may take): none is ever decoded ahead.
TEST_F(ScreenPicturesTest, PicturesTheGameNeverAsksForAreNeverDecodedAhead) {
    engine::test::TempDir pack;
    const std::string resources = std::string(SPOTDIFF_SOURCE_DIR) + "/Resources";
    for (const auto& entry : std::filesystem::directory_iterator(resources))
        std::filesystem::create_symlink(entry.path(), pack.file(entry.path().filename()));
    for (int i = 0; i < 4; ++i)
        engine::test::writePngBomb(pack.file("Extra" + std::to_string(i) + ".png"), 2048, 2048);
    engine::FileUtils::getInstance().setDefaultResourceRoot(pack.path());
    recordResolved();
    playThrough(false);
    engine::TextureCache::shared().finishWarming();
    for (const std::string& name : resolved_)
        EXPECT_EQ(name.find("Extra"), std::string::npos) << name << " was looked for";
    EXPECT_LT(engine::TextureCache::shared().warmedBytes(), std::size_t(16) << 20);
}

}  // namespace
