#include "engine/text/Bidi.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Explicit embedding, override and isolate controls draw nothing; they are left out of
// the order a reader sees.
bool invisibleControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters in the order they appear on screen, left to right (before brackets in
// right-to-left runs are mirrored by shaping).
std::u32string visual(const std::u32string& logical) {
    const BidiLine bidi = resolveBidiLevels(logical);
    std::u32string out;
    for (std::size_t i : visualRunOrder(bidi.levels)) {
        if (!invisibleControl(logical[i])) out.push_back(logical[i]);
    }
    return out;
}

struct OrderCase {
    std::u32string logical;
    std::u32string shown;
    int paragraph;
};

void expectOrders(const std::vector<OrderCase>& cases) {
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(
            testing::PrintToString(std::vector<uint32_t>(c.logical.begin(), c.logical.end())));
        EXPECT_EQ(visual(c.logical), c.shown);
        EXPECT_EQ(resolveBidiLevels(c.logical).paragraphLevel, c.paragraph);
    }
}

TEST(BidiTest, TheGamesArabicTextsKeepTheirOrder) {
    // Every Arabic text of the pack, the level label with its number among them: letters
    // right to left, the number left to right at the left end.
    expectOrders({
        {U"مستوى 20", U"20 ىوتسم", 1},
        {U"مستوى 7", U"7 ىوتسم", 1},
        {U"المستوى 12", U"12 ىوتسملا", 1},
        {U"الفروق", U"قورفلا", 1},
        {U"وقت", U"تقو", 1},
        {U"إضافي", U"يفاضإ", 1},
        {U"اكشف", U"فشكا", 1},
        {U"واحدًا", U"اًدحاو", 1},
        {U"مغناطيس", U"سيطانغم", 1},
        {U"عصا", U"اصع", 1},
        {U"سحرية", U"ةيرحس", 1},
        {U"تجميد", U"ديمجت", 1},
        {U"الوقت", U"تقولا", 1},
        {U"تخطي", U"يطخت", 1},
        {U"اكتمل المستوى", U"ىوتسملا لمتكا", 1},
        {U"فشل المستوى", U"ىوتسملا لشف", 1},
        {U"إيقاف مؤقت", U"تقؤم فاقيإ", 1},
    });
}

TEST(BidiTest, MixedLinesFollowTheFullAlgorithm) {
    expectOrders({
        // Plain runs and numbers.
        {U"abc def", U"abc def", 0},
        {U"אבג", U"גבא", 1},
        {U"אבג 123", U"123 גבא", 1},
        {U"abc אבג דהו def", U"abc והד גבא def", 0},
        {U"אבג abc def דהו", U"והד abc def גבא", 1},
        {U"سلام 1,000", U"1,000 مالس", 1},
        {U"سلام ١٢", U"١٢ مالس", 1},
        {U"50% אבג", U"גבא 50%", 1},
        {U"א 10-20 ב", U"ב 10-20 א", 1},
        {U"level 5 אב", U"level 5 בא", 0},
        {U"אב  ", U"  בא", 1},  // trailing spaces stay at the end of the line
        {U"123", U"123", 0},
        {U"", U"", 0},
        // A superscript digit is a European number: it stays after its letter.
        {U"אבג x²", U"x² גבא", 1},
        {U"שטח 5m²", U"5m² חטש", 1},
        // Paired brackets take the direction of what they enclose and what precedes them.
        {U"ש a(b) ג", U"ג a(b) ש", 1},
        {U"אב (גד) הו", U"וה )דג( בא", 1},
        {U"ש (a) ג", U"ג )a( ש", 1},
        {U"a (ש) b", U"a (ש) b", 0},
        {U"ab(גד)", U"ab(דג)", 0},
        // Embeddings and overrides.
        {U"a \u202Bb ש\u202C c", U"a ש b c", 0},
        {U"x\u202Eabc\u202Cy", U"xcbay", 0},
        {U"\u202Dאב\u202C ג", U"ג אב", 1},
        // Isolates: the paragraph's direction skips them, and their content stays apart.
        {U"\u2067ש\u2069 abc", U"ש abc", 0},
        {U"ש \u2066a b\u2069 ג", U"ג a b ש", 1},
        {U"\u2068abc\u2069 ש", U"ש abc", 1},
    });
}

TEST(BidiTest, MarksKeepTheLevelOfTheirBase) {
    // Arabic with a fatha; Devanagari with a virama (left-to-right script marks).
    const BidiLine arabic = resolveBidiLevels(U"\u0628\u064E\u0628");
    EXPECT_EQ(arabic.levels, (std::vector<uint8_t>{1, 1, 1}));
    const BidiLine hindi = resolveBidiLevels(U"\u0915\u094D\u0937");
    EXPECT_EQ(hindi.levels, (std::vector<uint8_t>{0, 0, 0}));
    // A mark on a Latin letter inside Arabic stays with the letter.
    const BidiLine mixed = resolveBidiLevels(U"\u0628 e\u0301");
    EXPECT_EQ(mixed.levels, (std::vector<uint8_t>{1, 1, 2, 2}));
}

TEST(BidiTest, VisualRunOrderReversesOddStretches) {
    EXPECT_EQ(visualRunOrder({0, 1, 1, 0}), (std::vector<std::size_t>{0, 2, 1, 3}));
    EXPECT_EQ(visualRunOrder({1, 2, 2, 1}), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_TRUE(visualRunOrder({}).empty());
}

}  // namespace
}  // namespace engine
