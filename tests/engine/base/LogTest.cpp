#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override { Log::setEchoToStderr(true); }
    static std::string last() { return Log::lines().back(); }
};

// A line keeps what a person can read; what a terminal would act on, or broken UTF-8,
// becomes '?', and a character is never split by the cut.
TEST_F(LogTest, LinesArePrintableAndCutWithAMarker) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"tab\there", "tab here"},
        {"bell\a\x1b[2Jend\n", "bell??[2Jend?"},
        {"caf\xc3\xa9 \xd8\xb9", "caf\xc3\xa9 \xd8\xb9"},  // accented and Arabic letters stay
        {"bad \xff\xc3 \xed\xa0\x80", "bad ?? ???"},       // stray bytes, a surrogate
    };
    for (const auto& c : cases) {
        Log::write(c.in);
        EXPECT_EQ(last(), c.out);
    }

    const std::string huge(1 << 20, 'x');
    Log::write(huge, "host");
    EXPECT_EQ(last(),
              "host: " + std::string(Log::kMaxLineBytes - 6, 'x') + " [cut: 1048582 bytes]");
    // Two-byte letters up to the cut: the last one that does not fit is left out whole.
    std::string cyrillic = "a";
    for (std::size_t i = 0; i < Log::kMaxLineBytes; ++i) cyrillic += "\xd0\x96";
    Log::write(cyrillic);
    const std::string kept = last().substr(0, last().find(" [cut: "));
    EXPECT_EQ(kept.size(), Log::kMaxLineBytes - 1);
    EXPECT_EQ(kept.back(), '\x96');
    EXPECT_EQ(Log::printable(cyrillic), last());
}

// A host's sink (a phone's log view, a page's console) gets every line in order, split where
// the log splits it, and printable as the ring keeps it.
TEST_F(LogTest, TheHostsSinkGetsEveryLineWithItsTag) {
    std::vector<std::pair<std::string, std::string>> got;
    Log::setSink([&](std::string_view tag, std::string_view message) {
        got.emplace_back(std::string(tag), std::string(message));
    });
    const std::string longTag(Log::kMaxLineBytes + 10, 't');
    Log::write("plain");
    Log::write("called", "GoogleAnalyticsJni");
    Log::write("bell\a", "ta\x1bg");
    Log::write("lost", longTag);
    Log::setSink(nullptr);
    Log::write("after the host cleared its sink");

    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], std::make_pair(std::string(), std::string("plain")));
    EXPECT_EQ(got[1], std::make_pair(std::string("GoogleAnalyticsJni"), std::string("called")));
    EXPECT_EQ(got[2], std::make_pair(std::string("ta?g"), std::string("bell?")));
    // A tag the line cannot hold is not a tag any more: the cut line is the message.
    EXPECT_EQ(got[3].first, "");
    EXPECT_EQ(got[3].second, Log::lines()[Log::lines().size() - 2]);
}

}  // namespace
}  // namespace engine
