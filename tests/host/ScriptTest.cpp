/*
 * Checks how script text becomes a list of commands, with no session and nothing played. Parsing
 * yields either the full list or an error naming the offending line, never a partial list in the
 * cases tried here. Loading from a file adds a status, 0 or 2, around the same result. Times stay
 * in seconds in the commands and are turned into frames, 60 to the second, by a separate function.
 */
#include "host/desktop/Script.h"

#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"

using namespace spotdiff;

TEST(Script, ParsesEveryCommandWithCommentsAndBlankLines) {
    const char* text =
        "# a comment\n"
        "\n"
        "wait 2.2   # trailing comment\n"
        "frames 3\n"
        "tap 241 381\n"
        "down 1 2\nmove 3 4\nup 5 6\ncancel 7 8\n"
        "key back\nbackground\nforeground\n"
        "host ScaleMyView 89\n"
        "host chartBoostFailed\n"
        "host getMountFilePath /some/folder with blanks\n"
        "screenshot out/play screen.png\n"
        "dump -\n"
        "quit\n";
    ScriptParseResult r = parseScript(text);
    ASSERT_TRUE(r.ok()) << r.error;
    // Eighteen lines give sixteen commands, as the comment and the blank line produce none.
    ASSERT_EQ(r.commands.size(), 16u);
    EXPECT_EQ(r.commands[0].op, ScriptOp::Wait);
    EXPECT_DOUBLE_EQ(r.commands[0].number, 2.2);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[2].op, ScriptOp::Tap);
    EXPECT_FLOAT_EQ(r.commands[2].x, 241);
    EXPECT_EQ(r.commands[10].text, "ScaleMyView");
    EXPECT_EQ(r.commands[10].argument.value(), "89");
    // A host call without an argument is kept apart from one with an empty argument.
    EXPECT_FALSE(r.commands[11].argument.has_value());
    // The argument runs to the end of the line, so blanks inside it survive; the screenshot path
    // below behaves alike.
    EXPECT_EQ(r.commands[12].argument.value(), "/some/folder with blanks");
    EXPECT_EQ(r.commands[13].text, "out/play screen.png");
    EXPECT_EQ(r.commands[14].text, "-");
}

TEST(Script, GesturesZoomKeysAndTheWheel) {
    ScriptParseResult r = parseScript(
        "pinch 241 381 100 250\npinch 241 381 250 100 1.5\ndrag 241 381 300 381\n"
        "key plus\nkey minus\nkey zero\nwheel 600 400 -2\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 7u);
    EXPECT_EQ(r.commands[0].op, ScriptOp::Pinch);
    // A pinch keeps its third and fourth numbers, 100 and 250, in the fields where a drag keeps
    // its second point.
    EXPECT_FLOAT_EQ(r.commands[0].x2, 100);
    EXPECT_FLOAT_EQ(r.commands[0].y2, 250);
    // The duration is optional, and leaving it out gives the shared default.
    EXPECT_DOUBLE_EQ(r.commands[0].number, kGestureSeconds);
    EXPECT_DOUBLE_EQ(r.commands[1].number, 1.5);
    EXPECT_EQ(r.commands[2].op, ScriptOp::Drag);
    EXPECT_FLOAT_EQ(r.commands[2].x2, 300);
    for (int i : {3, 4, 5}) EXPECT_EQ(r.commands[i].op, ScriptOp::Key);
    EXPECT_EQ(r.commands[6].op, ScriptOp::Wheel);
    EXPECT_DOUBLE_EQ(r.commands[6].number, -2);
}

TEST(Script, MalformedLineRejectsTheWholeScriptAndNamesTheLine) {
    // Holds std::string because the last entry contains a NUL: its explicit length of 14 keeps the
    // byte and the letter after it, which a plain literal would lose.
    const struct {
        std::string line;
    } bad[] = {{"wait"},
               {"wait -1"},
               {"wait soon"},
               {"frames 1.5"},
               {"tap 1"},
               {"tap a b"},
               {"key home"},
               {"key"},
               {"pinch 1 2 3"},
               {"pinch 1 2 0 100"},
               {"pinch 1 2 100 200 0"},
               {"drag 1 2 3 4 61"},
               {"drag 1 2 3 x"},
               {"wheel 1 2"},
               {"wheel 1 2 1e9"},
               {"quit now"},
               {"host"},
               {"screenshot"},
               {"jump 1 2"},
               {"tap 1 2 3"},
               // Past a simulated day, or past what a number can hold.
               {"wait 86400.01"},
               {"wait 1e300"},
               {"frames 5184001"},
               {"frames 99999999999999999999"},
               {std::string("screenshot a\0b", 14)}};
    for (const auto& c : bad) {
        ScriptParseResult r = parseScript(std::string("wait 1\n") + c.line + "\n", "t.script");
        EXPECT_FALSE(r.ok()) << c.line;
        EXPECT_TRUE(r.commands.empty()) << c.line;
        EXPECT_NE(r.error.find("t.script:2"), std::string::npos) << r.error;
    }
}

TEST(Script, ADayIsTheLongestWaitAndABadLineIsEchoedShortAndPrintable) {
    ScriptParseResult r = parseScript("wait 86400\nframes 5184000\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // 86400 seconds at 60 frames each is 5184000, the same limit the frames command has.
    EXPECT_EQ(framesForSeconds(r.commands[0].number), 5184000);

    // Over a mebibyte long, with an escape sequence and a byte that is not valid UTF-8, to show
    // that the echo is both cut and cleaned.
    const std::string garbage =
        "jump " + std::string("\x1b[2J\x01\xff") + std::string(1 << 20, 'x');
    r = parseScript(garbage + "\n", "t.script");
    ASSERT_FALSE(r.ok());
    EXPECT_LT(r.error.size(), 600u);
    EXPECT_NE(r.error.find("[cut: "), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.error.find('\xff'), std::string::npos);
}

// Half a frame, 1/120 second, becomes one frame, while 0.1 second is exactly 6 and must not be
// pushed to 7 by rounding error.
TEST(Script, SecondsRoundUpToWholeFrames) {
    EXPECT_EQ(framesForSeconds(0), 0);
    EXPECT_EQ(framesForSeconds(0.1), 6);
    EXPECT_EQ(framesForSeconds(2.2), 132);
    EXPECT_EQ(framesForSeconds(1.0 / 120), 1);
    EXPECT_EQ(framesForSeconds(100), 6000);
}

TEST(Script, LoadScriptReadsAFileAndFailsWithStatusTwo) {
    engine::test::TempDir dir;
    ScriptParseResult r;
    EXPECT_EQ(loadScript(dir.write("good.script", "frames 2\nquit\n"), r), 0);
    EXPECT_EQ(r.commands.size(), 2u);
    // The same result object is passed again, still holding the two commands of the good script.
    EXPECT_EQ(loadScript(dir.write("bad.script", "frames 2\njump 1 2\n"), r), 2);
    EXPECT_NE(r.error.find("bad.script:2"), std::string::npos) << r.error;
    // A file that cannot be read gives the same status as one that cannot be parsed.
    EXPECT_EQ(loadScript(dir.file("missing.script"), r), 2);
}
