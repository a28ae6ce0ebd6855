#include "engine/text/FontLibrary.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/text/FontFace.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A resource folder on disk and a resolver over it, as the file search paths give.
class FontLibraryTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so lines left by an earlier test would upset the
    // exact counts below.
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    void write(const std::string& name, const std::string& text) { dir_.write(name, text); }
    FontLibrary::Resolver resolver() const {
        // The folder path is captured by value, so the resolver does not depend on the fixture. An
        // empty string is its way of saying that a name was not found.
        return [dir = root](const std::string& name) {
            return fs::exists(dir / name) ? (dir / name).string() : std::string();
        };
    }

    test::TempDir dir_;
    // Initialised from dir_, so it has to be declared after it.
    const fs::path root{dir_.path()};
    FontLibrary fonts;
};

TEST_F(FontLibraryTest, ReadsTheFallbackListInOrderSkippingCommentsAndUnknownNames) {
    write("fonts/A.otf", "");
    write("fonts/B.ttf", "");
    // The list mixes both line endings, a blank line, padding and a trailing comment. B stands
    // before A to show that the order is the file's and not alphabetical. Both fonts are empty
    // files, so reading the list does not try to open them.
    write("fonts/fallbacks.txt",
          "# fonts tried after the label's own\r\n"
          "fonts/B.ttf\r\n"
          "\n"
          "  fonts/Missing.otf  \n"
          "fonts/A.otf   # CJK\n");
    EXPECT_EQ(fonts.loadFallbacks(resolver()), 2u);
    EXPECT_EQ(fonts.fallbacks(), (std::vector<std::string>{(root / "fonts/B.ttf").string(),
                                                           (root / "fonts/A.otf").string()}));
    const auto lines = Log::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts/Missing.otf"), std::string::npos);
}

// The list is a pack file like any other: read through the capped reader (a huge or sparse
// file is refused without being read), only its first names count, names outside the pack are
// refused, and however much is wrong with it, it takes one log line.
TEST_F(FontLibraryTest, AHostileListIsCappedAndSaidInOneLine) {
    write("fonts/A.otf", "");
    std::string list = "/etc/shadow\n../../etc/passwd\nfonts/A.otf\n";
    for (int i = 0; i < 200000; ++i) list += "fonts/Missing" + std::to_string(i) + ".otf\n";
    list.resize(FontLibrary::kMaxFallbackListBytes - 1);
    write("fonts/fallbacks.txt", list);
    EXPECT_EQ(fonts.loadFallbacks(resolver()), 1u);
    ASSERT_EQ(Log::lines().size(), 1u);
    const std::string line = Log::lines()[0];
    for (const char* said : {"/etc/shadow", "refused", "not found", "left out"})
        EXPECT_NE(line.find(said), std::string::npos) << said << " in " << line;
    EXPECT_LT(line.size(), 1000u);

    // Larger than a list can be: refused whole, sparse or not.
    const std::string big = (root / "fonts/fallbacks.txt").string();
    fs::resize_file(big, std::uintmax_t(2) << 30);
    Log::clear();
    EXPECT_EQ(fonts.loadFallbacks(resolver()), 0u);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("larger than"), std::string::npos) << Log::lines()[0];
}

TEST_F(FontLibraryTest, NoListMeansNoFallbacks) {
    // A list set earlier must not survive a load that finds nothing. A missing list is a normal
    // case and leaves no log line.
    fonts.setFallbacks({"/somewhere/x.ttf"});
    EXPECT_EQ(fonts.loadFallbacks(resolver()), 0u);
    EXPECT_TRUE(fonts.fallbacks().empty());
    EXPECT_EQ(fonts.loadFallbacks(nullptr), 0u);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(FontLibraryTest, CachesFacesPerSizeAndChainsOnlyFontsThatOpen) {
    if (!test::fileExists(test::kNotoSans) || !test::fileExists(test::kNotoArabic)) {
        GTEST_SKIP() << "Noto fonts not installed";
    }
    write("fonts/broken.ttf", "not a font");
    FontFace* a = fonts.face(test::kNotoSans, 20.0f);
    ASSERT_TRUE(a);
    EXPECT_EQ(fonts.face(test::kNotoSans, 20.0f), a);
    EXPECT_NE(fonts.face(test::kNotoSans, 21.0f), a);
    EXPECT_GT(a->lineHeight(), 20);
    EXPECT_GT(a->ascender(), 0);

    const std::string broken = (root / "fonts/broken.ttf").string();
    // The list names the primary font again and a file that is no font, so three entries add only
    // one face to the chain.
    fonts.setFallbacks({broken, test::kNotoSans, test::kNotoArabic});
    const std::vector<FontFace*> chain = fonts.chain(test::kNotoSans, 20.0f);
    ASSERT_EQ(chain.size(), 2u);  // the broken file is dropped, the primary not repeated
    EXPECT_EQ(chain[0], a);
    EXPECT_EQ(chain[1]->path(), test::kNotoArabic);
    // Asking again meets the broken file a second time, which must not add a second line.
    fonts.chain(test::kNotoSans, 20.0f);
    EXPECT_EQ(Log::lines().size(), 1u) << "a broken font is reported once";
}

TEST_F(FontLibraryTest, ASizeThatKeepsChangingDoesNotKeepEveryFaceOpen) {
    if (!test::fileExists(test::kNotoSans) || !test::fileExists(test::kNotoArabic)) {
        GTEST_SKIP() << "Noto fonts not installed";
    }
    fonts.setFallbacks({test::kNotoArabic});
    for (int i = 0; i < 300; ++i) {
        // 300 sizes from 10 to 159.5 with two faces each ask for 600 faces. The pointers are used
        // only within their own round, since a later chain may evict them.
        const std::vector<FontFace*> chain = fonts.chain(test::kNotoSans, 10.0f + i * 0.5f);
        ASSERT_EQ(chain.size(), 2u);
        // Both faces of one chain stay usable even when the chain itself evicted.
        EXPECT_TRUE(chain[0]->has(U'L'));
        EXPECT_TRUE(chain[1]->has(U'\u0645'));
    }
    EXPECT_LE(fonts.openFaces(), FontLibrary::kMaxFaces);
}

TEST_F(FontLibraryTest, AFontCutShortIsToldOnceForTheFile) {
    // The pack's Latin fallback cut in half: FreeType opens it without a word and drops the
    // tables that run past the end, so only the table check can tell.
    std::string bytes, error;
    ASSERT_TRUE(FileUtils::readFile(
        std::string(SPOTDIFF_SOURCE_DIR) + "/Resources/fonts/NotoSans-Bold-Subset.ttf", bytes,
        error))
        << error;
    ASSERT_GT(bytes.size(), 1000u) << error;
    write("fonts/cut.ttf", bytes.substr(0, bytes.size() / 2));
    write("fonts/whole.ttf", bytes);
    const std::string cut = (root / "fonts/cut.ttf").string();

    EXPECT_TRUE(fonts.face(cut, 20.0f));
    EXPECT_TRUE(fonts.face(cut, 31.0f));
    EXPECT_TRUE(fonts.face((root / "fonts/whole.ttf").string(), 20.0f));
    ASSERT_EQ(Log::lines().size(), 1u) << "one line for the cut file, not one per size";
    EXPECT_NE(Log::lines()[0].find(cut), std::string::npos);
    EXPECT_NE(Log::lines()[0].find("runs past the end of the file"), std::string::npos);
}

}  // namespace
}  // namespace engine
