/*
 * Checks that text turns into numbers as a whole or is refused, that reals survive being written
 * and read back, and that printf-style output has a length limit.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(NumberText, IntegersReadWholeOrNotAtAll) {
    struct Case {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {
        {"42", true, 42},
        {" -7\n", true, -7},
        {"+3", true, 3},
        {"+-3", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"9223372036854775808", false, 0},
    };
    // What n holds after a refusal is left unchecked, so callers should go by the returned flag.
    // The last two rows sit on the edge: the largest long long is read, one more is refused.
    for (const Case& c : cases) {
        long long n = -1;
        EXPECT_EQ(parseInteger(c.text, n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n, c.value) << c.text;
        }
    }
}

TEST(NumberText, RealsWriteTheShortestTextThatReadsBack) {
    EXPECT_EQ(formatReal(0.1), "0.1");
    // The float is written at its own precision. Widened to double first, it would need
    // 0.10000000149011612 to read back.
    EXPECT_EQ(formatReal(0.1f), "0.1");
    EXPECT_EQ(formatReal(-2.5), "-2.5");
    EXPECT_EQ(formatReal(1e30), "1e+30");
    EXPECT_EQ(formatReal(std::nan("")), "nan");
    EXPECT_EQ(formatReal(-HUGE_VAL), "-inf");
    // Compared exactly, down to 5e-324, the smallest positive double.
    for (double d : {0.1, 1.0 / 3, 6.02214076e23, 5e-324}) {
        double back = 0;
        ASSERT_TRUE(parseReal(formatReal(d), back));
        EXPECT_EQ(back, d);
    }
}

TEST(NumberText, PrintfTextIsCutNotOverrun) {
    EXPECT_EQ(formatC("Scale : %f, %g, %.1f", 0.9f, 0.25, 65.04), "Scale : 0.900000, 0.25, 65.0");
    std::string longText(3000, 'x');
    EXPECT_EQ(formatC("%s", longText.c_str()).size(), 1023u);
}
