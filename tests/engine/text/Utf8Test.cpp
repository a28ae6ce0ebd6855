#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Test, DecodesWellFormedTextWithByteOffsets) {
    const DecodedText d = decodeUtf8("a\u00e9\u4e2d\U0001F600");
    EXPECT_EQ(d.codepoints, U"a\u00e9\u4e2d\U0001F600");
    EXPECT_EQ(d.offsets, (std::vector<uint32_t>{0, 1, 3, 6}));
}

TEST(Utf8Test, EachIllFormedSubpartBecomesOneReplacement) {
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"\x80", U"\uFFFD"},  // stray continuation byte
        {"\xff"
         "a",
         U"\uFFFDa"},         // byte that never starts a sequence
        {"\xc3", U"\uFFFD"},  // truncated at the end
        {"\xe4\xb8"
         "a",
         U"\uFFFDa"},                                       // truncated before a new character
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // UTF-16 surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xf0\x9f\x98"
         "!",
         U"\uFFFD!"},  // three of four bytes
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const DecodedText d = decodeUtf8(c.bytes);
        EXPECT_EQ(d.codepoints, c.expected);
        ASSERT_EQ(d.offsets.size(), d.codepoints.size());
    }
}

}  // namespace
}  // namespace engine
