/*
 * Checks how file names are resolved, how whole files are read and refused, and how the writable
 * folder is chosen, using real files in a temporary folder. One FileUtils instance serves the
 * whole program, so paths set by a test would carry over into the next unless they are put back.
 * The log is part of what is checked: lookups that find nothing must stay silent, while a writable
 * folder that cannot be made is reported once.
 */
#include "engine/io/FileUtils.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>  // mkfifo

#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/io/SavedResourcePaths.h"

namespace engine {
namespace {

// The services these tests reach, for the whole program (no engine is built here).
Installed<FileUtils> files;

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        // Drops lines left by earlier tests, since some tests here check how many lines were
        // logged.
        Log::clear();
        fu().setDefaultResourceRoot(dir_.file("default"));
    }
    void TearDown() override {
        // The writable path belongs to the shared instance and would otherwise outlive this test
        // and its folder.
        fu().setWritablePath("");
        Log::setEchoToStderr(true);
    }
    static FileUtils& fu() { return FileUtils::getInstance(); }

    test::TempDir dir_;
    test::SavedResourcePaths saved_;
};

TEST_F(FileUtilsTest, FirstMatchWinsInSearchOrderThenDefaultFolder) {
    dir_.write("mount/QEL/level  screen.mp3", "mounted");
    dir_.write("extra/level  screen.mp3", "extra");
    dir_.write("default/level  screen.mp3", "default");
    dir_.write("default/NextBtn_next (2).png", "png");
    dir_.write("default/sub/inner.txt", "inner");
    dir_.write("extra/only-extra.txt", "x");

    // No search path has been set by this test yet, so the copy in the default folder is the one
    // found.
    EXPECT_EQ(fu().fullPathForFilename("level  screen.mp3"),
              dir_.file("default/level  screen.mp3"));

    fu().setSearchPaths({dir_.file("mount/QEL")});  // the host's mounted archive, no slash
    fu().addSearchPath(dir_.file("extra") + "/");
    // Folders are stored with exactly one trailing slash, whether the caller gave one or not.
    EXPECT_EQ(fu().getSearchPaths(),
              (std::vector<std::string>{dir_.file("mount/QEL/"), dir_.file("extra/")}));
    // Three folders hold this name; the first search path wins, ahead of extra and the default
    // folder.
    EXPECT_EQ(fu().getStringFromFile("level  screen.mp3"), "mounted");
    EXPECT_EQ(fu().getStringFromFile("only-extra.txt"), "x");
    EXPECT_EQ(fu().getStringFromFile("NextBtn_next (2).png"), "png");  // falls to the default
    EXPECT_EQ(fu().getStringFromFile("sub/inner.txt"), "inner");

    // Passing true puts the folder at the front even though it is already in the list, so its copy
    // now beats the mounted one.
    fu().addSearchPath(dir_.file("extra"), true);
    EXPECT_EQ(fu().getStringFromFile("level  screen.mp3"), "extra");

    // Relative search folders hang off the default folder.
    fu().setSearchPaths({"sub"});
    EXPECT_EQ(fu().fullPathForFilename("inner.txt"), dir_.file("default/sub/inner.txt"));

    EXPECT_EQ(fu().fullPathForFilename("missing.png"), "");
    EXPECT_EQ(fu().fullPathForFilename(""), "");
    EXPECT_FALSE(fu().isFileExist("sub"));  // folders are not files
    EXPECT_TRUE(Log::lines().empty());      // not finding is the caller's to report
}

TEST_F(FileUtilsTest, AbsoluteNamesAndReadingBytes) {
    // The length is given because the first byte is zero; without it the string would end there
    // and the file would be empty.
    std::string path = dir_.write("data.bin", std::string("\x00\x01\xfe", 3));
    EXPECT_EQ(fu().fullPathForFilename(path), path);
    EXPECT_EQ(fu().fullPathForFilename(dir_.file("absent.bin")), "");
    EXPECT_EQ(fu().getDataFromFile(path), (std::vector<unsigned char>{0x00, 0x01, 0xfe}));
    EXPECT_TRUE(fu().getDataFromFile("absent.bin").empty());

    std::string out, error;
    // getDataFromFile turns a failure into an empty result, while readFile also gives the reason,
    // so a missing file and a folder can be told apart.
    EXPECT_FALSE(FileUtils::readFile(dir_.file("absent.bin"), out, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(FileUtils::readFile(dir_.path(), out, error));
    EXPECT_EQ(error, "is a folder");
}

// What is not a regular file is refused without a read that could wait for a writer or
// never end, and a regular file past the cap is refused whole.
TEST_F(FileUtilsTest, ReadFileRefusesPipesDevicesAndFilesPastTheCap) {
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_.file("zero"));
    // One byte more than the 4096 cap used below. Reading it again with a cap of 4097 must
    // succeed, so a file exactly as large as the cap is accepted.
    const std::string big = dir_.write("big", std::string(4097, 'x'));
    const struct {
        std::string path;
        std::size_t cap;
        const char* error;
    } cases[] = {
        {dir_.file("pipe"), FileUtils::kMaxReadBytes, "is a pipe, not a regular file"},
        {dir_.file("zero"), FileUtils::kMaxReadBytes, "is not a regular file"},
        {big, 4096, "is larger than 4096 bytes"},
    };
    for (const auto& c : cases) {
        // Starts out non-empty to prove that a refused read clears the output instead of leaving
        // old content in it.
        std::string out = "stale", error;
        EXPECT_FALSE(FileUtils::readFile(c.path, out, error, c.cap)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(out.empty());
    }
    std::string out, error;
    EXPECT_TRUE(FileUtils::readFile(big, out, error, 4097));
    EXPECT_EQ(out.size(), 4097u);
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgThenHomeAndIsCreated) {
    // The values are copied because a later setenv may invalidate what getenv returned. From then
    // on the pointers only tell whether the variable was set at all.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
    fu().setWritablePath("");
    EXPECT_EQ(fu().getWritablePath(), dir_.file("xdg/spotdiff/"));
    EXPECT_TRUE(FileUtils::directoryExists(dir_.file("xdg/spotdiff")));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", dir_.file("home").c_str(), 1);
    // A relative XDG_DATA_HOME is passed over, so the folder comes from HOME with .local/share
    // added.
    fu().setWritablePath("");
    EXPECT_EQ(fu().getWritablePath(), dir_.file("home/.local/share/spotdiff/"));
    EXPECT_TRUE(FileUtils::directoryExists(dir_.file("home/.local/share/spotdiff")));

    fu().setWritablePath(dir_.file("host chosen"));
    // A folder chosen by the host is used as given: it gains a trailing slash but no spotdiff
    // subfolder.
    EXPECT_EQ(fu().getWritablePath(), dir_.file("host chosen/"));
    EXPECT_TRUE(FileUtils::directoryExists(dir_.file("host chosen")));

    // A folder that cannot exist (a file is in the way) is reported once.
    dir_.write("blocker", "file");
    fu().setWritablePath(dir_.file("blocker/inner"));
    // The path is still returned although the folder could not be made, and asking a second time
    // must not log a second line.
    EXPECT_EQ(fu().getWritablePath(), dir_.file("blocker/inner/"));
    EXPECT_EQ(fu().getWritablePath(), dir_.file("blocker/inner/"));
    EXPECT_EQ(Log::lines().size(), 1u);

    // The checks above are all EXPECT, so a failed one still reaches this point and the
    // environment is restored. A variable that was unset before is removed again, not left empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
