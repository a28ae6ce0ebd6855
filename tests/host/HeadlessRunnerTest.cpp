/*
 * Plays short scripts through a runner on a live session and checks the exit status, the frames
 * played and the files left on disk. Script text goes through the parser, and the resulting
 * commands go to the runner, whose status is 0 on success and 1 when an output could not be
 * written. The fixture launches one session per test in its own temporary folder. The repeat test
 * does without the fixture, because it has to clear the process-wide state before each of its two
 * sessions is built.
 */
#include "host/desktop/HeadlessRunner.h"

#include <sys/stat.h>       // mkfifo, mknod
#include <sys/sysmacros.h>  // makedev

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Classes/GlobalVariables.h"
#include "Classes/QelMultiLanguageString.h"
#include "Classes/gameConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/jni/HostBridge.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "tests/engine/TempDir.h"

using namespace spotdiff;

namespace {

namespace fs = std::filesystem;

// The session is optional so that it can be built in SetUp, once the options it takes have been
// filled in.
class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options_.headless = true;
        options_.resources = SPOTDIFF_SOURCE_DIR "/Resources";
        options_.writable = dir_.path();
        options_.language = "en";
        session_.emplace(options_, false);
        // A failed launch is fatal here, so the test body is skipped, but TearDown still runs and
        // shuts the session down.
        ASSERT_TRUE(session_->launch());
    }
    void TearDown() override { session_->shutdown(); }

    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A script
    // with a mistake marks the test failed, yet the commands are still handed back.
    std::vector<ScriptCommand> parse(const std::string& text) {
        ScriptParseResult r = parseScript(text);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.commands;
    }

    // Declared first, so destroyed last: the folder outlives the session that writes into it.
    engine::test::TempDir dir_;
    Options options_;
    std::optional<Session> session_;
};

// The window host stops the run this way when its window is closed.
TEST_F(HeadlessRunnerTest, StoppedFromTheFrameHookPlaysNoMoreFramesNorCommands) {
    HeadlessRunner runner(*session_);
    int hooks = 0;
    runner.setFrameHook([&] {
        // The two frame commands ask for ten frames. Stopping in the third hook must drop the last
        // two frames of the first command, the whole second command and the dump.
        if (++hooks == 3) runner.stop();
    });
    const std::string dump = dir_.file("after.json");
    const uint64_t before = engine::Director::getInstance()->getTotalFrames();
    // Being stopped is not a failure, so the status stays 0.
    EXPECT_EQ(runner.run(parse("frames 5\nframes 5\ndump " + dump + "\n")), 0);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - before, 3u);
    EXPECT_FALSE(std::filesystem::exists(dump));
}

TEST_F(HeadlessRunnerTest, OutputFoldersAreMadeAndOneThatCannotBeFailsTheRun) {
    // A regular file in the path's way blocks folder creation even for root, which removing write
    // permission would not do.
    dir_.write("blocker", "a plain file where a folder would go");
    const struct {
        const char* command;
        const char* file;
        int status;
    } cases[] = {
        {"dump", "new/deeper/state.json", 0},
        {"screenshot", "new/deeper/frame.png", 0},
        {"dump", "blocker/state.json", 1},
        {"screenshot", "blocker/inner/frame.png", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.file);
        HeadlessRunner runner(*session_);
        const std::string path = dir_.file(c.file);
        EXPECT_EQ(runner.run(parse(std::string(c.command) + " " + path + "\n")), c.status);
        // A path that runs through a plain file counts as not existing and does not throw, so the
        // two failing cases can be checked the same way.
        EXPECT_EQ(std::filesystem::exists(path), c.status == 0);
    }
}

// A screenshot never replaces a device node, pipe or folder: exit status 1, one message,
// and the node is still what it was.
TEST_F(HeadlessRunnerTest, ScreenshotOntoSomethingThatIsNotAFileIsRefused) {
    // Nothing reads from this pipe, so an ordinary open for writing would block forever. The
    // refusal has to come before the open.
    ASSERT_EQ(::mkfifo(dir_.file("pipe").c_str(), 0600), 0);
    fs::create_directory(dir_.file("folder"));
    std::vector<std::string> targets = {"pipe", "folder"};
    // The same numbers as /dev/null; only root may make one, which is when it matters most.
    if (::mknod(dir_.file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
        targets.push_back("null");
    for (const std::string& name : targets) {
        SCOPED_TRACE(name);
        const std::string path = dir_.file(name);
        // Looks at the node itself without following links, so the later comparison notices if it
        // was swapped for a regular file.
        const auto type = fs::symlink_status(path).type();
        HeadlessRunner runner(*session_);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runner.run(parse("screenshot " + path + "\n")), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Compares the whole output, so a second message or any other noise on stderr fails the
        // test too.
        EXPECT_EQ(said, "spotdiff: could not write screenshot " + path + ": not a regular file\n");
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
}

// Each session owns its engine; the second starts from nothing the first left behind (textures,
// reported faults, random state, timers), so the same script gives the same bytes. The game's
// globals, the log and the host's record of calls are the process's, as in a second process.
TEST(HeadlessRunnerRepeat, TwoEnginesOneAfterAnotherGiveIdenticalDumpsAndScreenshots) {
    engine::test::TempDir dir;
    const std::string script =
        "wait 3\nscreenshot {out}/title.png\ntap 496 168\nwait 4.75\ndump {out}/levels.json\n"
        "tap 670 490\nwait 4.5\ntap 162 538\nwait 1\ndump {out}/play.json\n"
        "screenshot {out}/play.png\n";
    auto play = [&](const std::string& name) {
        const std::string out = dir.file(name);
        std::string text = script;
        // Each search starts again from the beginning, so the loop ends only because the folder
        // path does not itself contain the placeholder.
        for (size_t at; (at = text.find("{out}")) != std::string::npos;) text.replace(at, 5, out);
        Options options;
        options.headless = true;
        options.resources = SPOTDIFF_SOURCE_DIR "/Resources";
        options.writable = dir.file("writable");
        options.language = "en";
        options.seed = 7;
        // Both plays use the same writable path. It is emptied before the session exists, so
        // nothing saved by the first play can reach the second.
        fs::remove_all(options.writable);
        resetGlobalVariables();
        gameConfig::reset();
        clearMultiLanguageCache();
        engine::Log::clear();
        engine::HostBridge::clearRecordedCalls();
        // Local to the lambda, so the first session is gone before the second play resets the
        // globals and builds its own.
        Session session(options, false);
        EXPECT_TRUE(session.launch());
        ScriptParseResult r = parseScript(text);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(HeadlessRunner(session).run(r.commands), 0);
    };
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    play("first");
    play("second");
    for (const char* file : {"title.png", "levels.json", "play.json", "play.png"}) {
        const std::string first = bytes(dir.file(std::string("first/") + file));
        // An unreadable file comes back as an empty string, and two missing files would compare
        // equal without this check.
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_EQ(first, bytes(dir.file(std::string("second/") + file))) << file;
    }
}

}  // namespace
