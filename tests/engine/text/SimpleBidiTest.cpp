#include "engine/text/SimpleBidi.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Characters in the order they appear on screen, left to right.
std::u32string visual(const std::u32string& logical) {
    const BidiLine bidi = resolveBidiLevels(logical);
    std::u32string out;
    for (std::size_t i : visualRunOrder(bidi.levels)) out.push_back(logical[i]);
    return out;
}

TEST(SimpleBidiTest, ReordersMixedLinesForDisplay) {
    const struct {
        std::u32string logical;
        std::u32string shown;
        int paragraph;
    } cases[] = {
        {U"abc def", U"abc def", 0},
        {U"אבג", U"גבא", 1},
        {U"אבג 123", U"123 גבא", 1},
        {U"abc אבג דהו def", U"abc והד גבא def", 0},
        {U"אבג abc def דהו", U"והד abc def גבא", 1},
        {U"سلام 1,000", U"1,000 مالس", 1},
        {U"سلام ١٢", U"١٢ مالس", 1},
        {U"50% אבג", U"גבא 50%", 1},
        {U"level 5 אב", U"level 5 בא", 0},
        {U"(אב)", U")בא(", 1},  // shaping mirrors the brackets, so they still open rightwards
        {U"אב  ", U"  בא", 1},  // trailing spaces stay at the end of the line
        {U"123", U"123", 0},
        {U"", U"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::PrintToString(std::vector<uint32_t>(c.logical.begin(), c.logical.end())));
        EXPECT_EQ(visual(c.logical), c.shown);
        EXPECT_EQ(resolveBidiLevels(c.logical).paragraphLevel, c.paragraph);
    }
}

TEST(SimpleBidiTest, MarksKeepTheLevelOfTheirBase) {
    // Arabic with a fatha; Devanagari with a virama (left-to-right script marks).
    const BidiLine arabic = resolveBidiLevels(U"\u0628\u064E\u0628");
    EXPECT_EQ(arabic.levels, (std::vector<uint8_t>{1, 1, 1}));
    const BidiLine hindi = resolveBidiLevels(U"\u0915\u094D\u0937");
    EXPECT_EQ(hindi.levels, (std::vector<uint8_t>{0, 0, 0}));
}

TEST(SimpleBidiTest, VisualRunOrderReversesOddStretches) {
    EXPECT_EQ(visualRunOrder({0, 1, 1, 0}), (std::vector<std::size_t>{0, 2, 1, 3}));
    EXPECT_EQ(visualRunOrder({1, 2, 2, 1}), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_TRUE(visualRunOrder({}).empty());
}

}  // namespace
}  // namespace engine
