#include "host/desktop/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "host/desktop/Options.h"
#include "host/desktop/Script.h"
#include "host/desktop/Session.h"
#include "tests/engine/TempDir.h"

using namespace spotdiff;

namespace {

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        options_.headless = true;
        options_.resources = SPOTDIFF_SOURCE_DIR "/Resources";
        options_.writable = dir_.path();
        options_.language = "en";
        session_.emplace(options_, false);
        ASSERT_TRUE(session_->launch());
    }
    void TearDown() override { session_->shutdown(); }

    std::vector<ScriptCommand> parse(const std::string& text) {
        ScriptParseResult r = parseScript(text);
        EXPECT_TRUE(r.ok()) << r.error;
        return r.commands;
    }

    engine::test::TempDir dir_;
    Options options_;
    std::optional<Session> session_;
};

// The window host stops the run this way when its window is closed.
TEST_F(HeadlessRunnerTest, StoppedFromTheFrameHookPlaysNoMoreFramesNorCommands) {
    HeadlessRunner runner(*session_);
    int hooks = 0;
    runner.setFrameHook([&] {
        if (++hooks == 3) runner.stop();
    });
    const std::string dump = dir_.file("after.json");
    const uint64_t before = engine::Director::getInstance()->getTotalFrames();
    EXPECT_EQ(runner.run(parse("frames 5\nframes 5\ndump " + dump + "\n")), 0);
    EXPECT_EQ(hooks, 3);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames() - before, 3u);
    EXPECT_FALSE(std::filesystem::exists(dump));
}

TEST_F(HeadlessRunnerTest, OutputFoldersAreMadeAndOneThatCannotBeFailsTheRun) {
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
        EXPECT_EQ(std::filesystem::exists(path), c.status == 0);
    }
}

}  // namespace
