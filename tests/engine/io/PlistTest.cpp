/*
 * Runs plist text through the reader and checks both halves of its contract: the Value tree it
 * returns and the lines it logs. Most tests write a file into a temporary folder, which SetUp
 * makes the resource root, and read it back by bare name; others hand the bytes straight to
 * parsePlist. Bad input is expected to give an empty or null result plus a log line, so the tests
 * count log lines as strictly as they compare values. The log is shared by the whole program,
 * which is why it is cleared before each test and again between steps that count afresh.
 */
#include "engine/io/Plist.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/base/ReportedOnce.h"
#include "engine/io/FileUtils.h"
#include "tests/engine/TempDir.h"
#include "tests/engine/io/SavedResourcePaths.h"

namespace engine {
namespace {

// The services these tests reach, for the whole program (no engine is built here).
Installed<FileUtils> files;
Installed<ReportedOnce> reported;

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string plist(const std::string& body) {
    // The explicit std::string starts the chain, since a char pointer and a literal cannot be
    // added with +.
    return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>\n";
}

class PlistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        // saved_ was built before SetUp runs, so it already holds the earlier root and has emptied
        // the search paths; a bare file name can then only be found in dir_.
        FileUtils::getInstance().setDefaultResourceRoot(dir_.path());
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    // Declared before saved_, so it is destroyed after it: the old resource root is back in place
    // before the temporary folder object goes.
    test::TempDir dir_;
    test::SavedResourcePaths saved_;
};

TEST_F(PlistTest, ReadsEveryElementType) {
    dir_.write("All types.plist", plist(R"(
<dict>
  <key>Name</key><string>Spot &amp; find &lt;3&gt;</string>
  <key>Count</key><integer>-42</integer>
  <key>Big</key><integer>4294967296</integer>
  <key>Scale</key><real>0.75</real>
  <key>Exp</key><real>-1.5e3</real>
  <key>On</key><true/>
  <key>Off</key><false/>
  <key>When</key><date>2014-03-01T12:00:00Z</date>
  <key>Blob</key><data>
    AAEC/w==
  </data>
  <!-- a comment between entries -->
  <key>List</key><array><integer>1</integer><string/><array/><dict/></array>
  <key>Empty</key><string></string>
  <key>Text</key><string><![CDATA[a<b]]></string>
</dict>)"));
    ValueMap m = readPlistDictionary("All types.plist");
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(m["Name"], Value("Spot & find <3>"));
    EXPECT_EQ(m["Count"], Value(-42));
    EXPECT_EQ(m["Big"], Value(4294967296.0));  // past 32 bits: kept as a double
    EXPECT_EQ(m["Scale"], Value(0.75));
    EXPECT_EQ(m["Exp"], Value(-1500.0));
    EXPECT_EQ(m["On"], Value(true));
    EXPECT_EQ(m["Off"], Value(false));
    EXPECT_EQ(m["When"], Value("2014-03-01T12:00:00Z"));
    // The length is given because the first byte is NUL and would otherwise end the string at
    // once. AAEC decodes to 00 01 02 and /w== to ff; the line breaks around the base64 text are
    // ignored.
    EXPECT_EQ(m["Blob"], Value(std::string("\x00\x01\x02\xff", 4)));
    EXPECT_EQ(m["List"],
              Value(ValueVector{Value(1), Value(""), Value(ValueVector{}), Value(ValueMap{})}));
    EXPECT_EQ(m["Empty"], Value(""));
    EXPECT_EQ(m["Text"], Value("a<b"));
    // Twelve keys stand in the file, so the XML comment between entries added none.
    EXPECT_EQ(m.size(), 12u);
}

TEST_F(PlistTest, LevelDataLeavesReadAsNumbersWhateverTheirElement) {
    dir_.write("DifferencePoint.plist", plist(R"(<dict><key>Level1</key><dict>
  <key>DifferencePoint1</key><dict>
    <key>PositionX</key><string>512</string><key>PositionY</key><real>384.5</real>
  </dict></dict></dict>)"));
    Value root = readPlist("DifferencePoint.plist");
    const Value& p = root["Level1"]["DifferencePoint1"];
    // The file holds this one as a <string>; the conversion happens in asFloat(), not when the
    // file is read.
    EXPECT_EQ(p["PositionX"].asFloat(), 512.0f);
    EXPECT_EQ(p["PositionY"].asFloat(), 384.5f);
    // ZOrder is not in the file: a missing key reads as 0 instead of failing.
    EXPECT_EQ(p["ZOrder"].asInt(), 0);
}

struct BadInput {
    const char* label;
    std::string bytes;
    const char* expected;  // part of the log line
};

TEST_F(PlistTest, MalformedInputGivesEmptyResultAndOneLogLine) {
    std::string deep;
    // Every array is closed again below, so the XML is well formed and only the depth limit can
    // turn it down.
    for (int i = 0; i < kPlistMaxDepth + 5; ++i) deep += "<array>";
    for (int i = 0; i < kPlistMaxDepth + 5; ++i) deep += "</array>";
    // Each row breaks one rule. In the odd-text row the newline and the tab inside the number each
    // come out as a question mark, which keeps the report on one line. The NUL row passes its
    // length, 20, so the bytes after the NUL are kept.
    const BadInput cases[] = {
        {"truncated",
         [] {
             std::string full = plist("<dict><key>a</key><string>x</string></dict>");
             // The last 20 characters are "ing>", "</dict>" and "</plist>" with its newline, so
             // the text stops inside a closing tag, at "</str".
             return full.substr(0, full.size() - 20);
         }(),
         "line"},
        {"not xml", "hello", "line 1"},
        {"empty file", "", "line"},
        {"wrong root", std::string(kHeader) + "<html/>", "not <plist>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "<key> was expected"},
        {"bad integer", plist("<dict><key>n</key><integer>12abc</integer></dict>"), "12abc"},
        {"bad integer, odd text", plist("<array><integer>1\n\t2</integer></array>"),
         "holds '1?\?2'"},
        {"bad real", plist("<array><real>one</real></array>"), "not a number"},
        {"bad base64", plist("<array><data>@@@</data></array>"), "base64"},
        {"unknown element", plist("<array><color/></array>"), "<color>"},
        {"element in leaf", plist("<array><string>a<b/></string></array>"), "inside <string>"},
        {"stray text", plist("<array>junk<true/></array>"), "stray text"},
        {"two roots", plist("<true/><false/>"), "more than one value"},
        {"too deep", plist(deep), "nested deeper"},
        {"bad utf-8", plist("<string>\xC3\x28</string>"), "line"},
        {"nul byte", plist(std::string("<string>a\0b</string>", 20)), "line"},
        {"entity",
         std::string("<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"x\">]>") +
             "<plist><string>&e;</string></plist>",
         "entity"},
        // libxml2's converter reports this itself; the reason must reach our one line.
        {"bad encoding",
         "<?xml version=\"1.0\" encoding=\"EUC-JP\"?><plist><string>\xff\xff\xff</string></plist>",
         "encoding error: input conversion failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Log::clear();
        // The labels must differ from each other: a bad file is reported once, so a second row
        // under the same name could log nothing.
        std::string name = std::string(c.label) + ".plist";
        dir_.write(name, c.bytes);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(readPlistDictionary(name).empty());
        // Log's own echo is off since SetUp, so text here would come from elsewhere, such as
        // libxml2's default error handler, which prints to stderr.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // nothing but our log line
        // An ASSERT, because the next line indexes the first entry.
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string line = Log::lines()[0];
        EXPECT_NE(line.find(dir_.file(name)), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;

        // The same bytes from memory must log once more, so the file's line is cleared first.
        Log::clear();
        EXPECT_TRUE(parsePlist(c.bytes, "buffer").isNull());
        EXPECT_EQ(Log::lines().size(), 1u);
    }
}

TEST_F(PlistTest, HugeNumbersKeepTheirMagnitude) {
    Value v = parsePlist(plist(R"(<array>
  <integer>-2147483648</integer><integer>99999999999999999999999</integer>
  <integer>0x10</integer><real>1e999</real><real>-1e999</real><real>1e-999</real>
  <real>nan</real></array>)"));
    ASSERT_EQ(v.size(), 7u);
    const ValueVector& a = v.asValueVector();
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(a[0], Value(-2147483647 - 1));
    EXPECT_EQ(a[1].getType(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(a[1].asDouble(), 1e23);
    // The value stays whole as a double; asInt() clamps it to the largest int instead of wrapping.
    EXPECT_EQ(a[1].asInt(), 2147483647);
    EXPECT_EQ(a[2], Value(16));
    EXPECT_TRUE(std::isinf(a[3].asDouble()) && a[3].asDouble() > 0);
    EXPECT_TRUE(std::isinf(a[4].asDouble()) && a[4].asDouble() < 0);
    // Too small for a double, so it becomes zero, while the too large ones above become infinities
    // with their sign kept.
    EXPECT_EQ(a[5], Value(0.0));
    EXPECT_EQ(a[6].asInt(), 0);
}

TEST_F(PlistTest, MissingFileAndWrongRootType) {
    EXPECT_TRUE(readPlist("Nowhere.plist").isNull());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0], "Plist 'Nowhere.plist': not found in the search paths");

    Log::clear();
    dir_.write("list.plist", plist("<array><integer>1</integer></array>"));
    EXPECT_TRUE(readPlistDictionary("list.plist").empty());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("the root is array, not a dictionary"), std::string::npos);
    // The file itself is sound; only the kind of root asked for decides whether reading it fails.
    EXPECT_EQ(readPlistArray("list.plist").size(), 1u);
}

TEST_F(PlistTest, ABadFileIsToldOnceHoweverOftenItIsRead) {
    // A particle effect is read for every tap and the level data for every level.
    dir_.write("Broken effect.plist", "<plist><dict><key>a</key>");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(readPlist("Broken effect.plist").isNull());
        EXPECT_TRUE(readPlistDictionary("Never there.plist").empty());
    }
    // Six failed reads, three of each file, leave two lines, in the order the files first failed.
    // The rule covers a malformed file and a missing one alike.
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_NE(Log::lines()[0].find("Broken effect.plist"), std::string::npos);
    EXPECT_NE(Log::lines()[1].find("Never there.plist"), std::string::npos);

    // Bytes in memory have no file to remember: each fault is its own.
    Log::clear();
    EXPECT_TRUE(parsePlist("junk", "buffer").isNull());
    EXPECT_TRUE(parsePlist("junk", "buffer").isNull());
    EXPECT_EQ(Log::lines().size(), 2u);
}

TEST_F(PlistTest, WriterOutputReadsBackTheSameTree) {
    ValueMap inner{{"PositionX", Value(512.5)}, {"ZOrder", Value(3)}};
    // Picked to be hard to carry in XML: a parser turns a bare CR LF into LF, so the CR survives
    // only if the writer escapes it, and the bytes 01, ff and 00 cannot stand as plain text.
    Value tree(ValueMap{
        {"Text", Value("a & b < c \"quoted\"\r\nnext line")},
        {"Bytes", Value(std::string("\x01\x02\xff\x00", 4))},  // written as <data>
        {"Flag", Value(true)},
        {"Nothing", Value()},  // left out
        {"Items", Value(ValueVector{Value(1), Value(-2.5), Value(ValueMap{}), Value(false)})},
        {"Level1", Value(inner)},
        {"Power1", Value(0)},
    });
    std::string path = dir_.file("out (1).plist");
    ASSERT_TRUE(writePlist(tree, path));
    Value back = readPlist(path);
    ValueMap expected = tree.asValueMap();
    // The writer drops null entries, so the tree read back equals the original without this key.
    expected.erase("Nothing");
    EXPECT_EQ(back, Value(expected));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(PlistTest, ShippedLevelDataParses) {
    // The level data in the repository's resources must stay readable.
    FileUtils::getInstance().setDefaultResourceRoot(SPOTDIFF_SOURCE_DIR "/Resources");
    for (const char* name : {"Config.plist", "AllObjectPosition.plist", "DifferencePoint.plist"}) {
        // A missing file is skipped before it is read, which also keeps a not-found line from
        // breaking the empty-log check at the end.
        if (!FileUtils::getInstance().isFileExist(name)) continue;
        SCOPED_TRACE(name);
        EXPECT_FALSE(readPlistDictionary(name).empty());
    }
    EXPECT_TRUE(Log::lines().empty());
}

}  // namespace
}  // namespace engine
