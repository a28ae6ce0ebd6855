/*
 * Holds the engine's own number printing and reading to the standard library's, taking
 * std::to_chars and std::from_chars as the reference instead of tables of expected results.
 * Printing is compared as text over a fixed list, the neighbourhoods of powers, and seeded random
 * values, so a failing value comes up again on the next run. Reading is compared on error code,
 * stop position and resulting bits, for double and float separately.
 */
#include "engine/base/RealChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Plain shortest text of a double needs at most 24 characters, as in -1.7976931348623157e+308, so
// 128 can't run out and an error here is a real failure.
template <typename T>
std::string ownText(T v) {
    char buf[128];
    auto [end, ec] = ownreal::toChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(ec, std::errc());
    return std::string(buf, end);
}

template <typename T>
std::string libraryText(T v) {
    char buf[128];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Values where shortest printing is easy to get wrong: powers of two (the gap below is half the
// gap above), whole numbers past the mantissa (written with all their digits), the ends of the
// range, subnormals, and the border between fixed and scientific text.
template <typename T>
std::vector<T> hardValues(std::mt19937_64& random, int randomCount) {
    using Bits = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;
    // Fixed text wins when it is no longer than scientific: 100 stays "100", but 1e5 becomes
    // "1e+05" (5 characters against 6). Likewise 1e-4 gives "1e-04", while 0.001234 stays fixed
    // with 8 characters against 9.
    std::vector<T> values = {T(0.1),
                             T(0.3),
                             T(1) / 3,
                             T(2.5),
                             T(100),
                             T(1e5),
                             T(123456),
                             T(1e-4),
                             T(0.001234),
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::epsilon()};
    // Starting 30 below min_exponent takes the loop into the subnormals. For float the lowest
    // steps round to zero, whose upper neighbour is denorm_min. Stopping before max_exponent keeps
    // every p finite.
    for (int e = std::numeric_limits<T>::min_exponent - 30;
         e < std::numeric_limits<T>::max_exponent; ++e) {
        const T p = std::ldexp(T(1), e);
        values.insert(values.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, T(INFINITY))});
    }
    for (int d = -30; d <= 30; ++d) {
        const T p = T(std::pow(10.0, d));
        values.insert(values.end(), {p, std::nextafter(p, T(0)), std::nextafter(p, T(INFINITY))});
    }
    for (int i = 0; i < randomCount; ++i) {
        // Random bits spread over all exponents, unlike random decimals. They can also form NaN or
        // infinity, which are dropped here; the test tries those separately.
        T v = bitCast<T>(Bits(random()));
        if (std::isfinite(v)) values.push_back(v);
        // Decimals with few digits, as the game writes them.
        values.push_back(T(double(random() % 100000) / std::pow(10.0, double(random() % 8))));
    }
    return values;
}

}  // namespace

TEST(RealChars, OwnTextIsTheLibrarysByteForByte) {
    std::mt19937_64 random(21);
    for (double v : hardValues<double>(random, 20000)) {
        // ASSERT stops at the first mismatch, since one mistake could fail thousands of values.
        // Hexfloat shows the exact value without relying on the decimal printing under test.
        ASSERT_EQ(ownText(v), libraryText(v)) << std::hexfloat << v;
        ASSERT_EQ(ownText(-v), libraryText(-v)) << std::hexfloat << -v;
    }
    for (float v : hardValues<float>(random, 20000)) {
        ASSERT_EQ(ownText(v), libraryText(v)) << std::hexfloat << v;
    }
    for (double v : {0.0, -0.0, double(INFINITY), -double(INFINITY), std::nan("")}) {
        EXPECT_EQ(ownText(v), libraryText(v));
    }
    EXPECT_EQ(ownText(-std::nan("")), "-nan");
}

// 0.125 takes five characters and the buffer holds four. As with std::to_chars, the returned
// pointer must then be the end of the buffer.
TEST(RealChars, TooSmallABufferIsRefused) {
    char buf[4];
    auto [end, ec] = ownreal::toChars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(ec, std::errc::value_too_large);
    EXPECT_EQ(end, buf + sizeof buf);
}

TEST(RealChars, OwnReadingIsTheLibrarys) {
    // Several entries sit on rounding borders. 9007199254740993 is 2^53 + 1, a tie that goes to
    // the even 9007199254740992. 2.4703282292062327e-324 lies just under half the smallest
    // subnormal and the next entry just over it. 1.7976931348623158e308 still rounds to the
    // largest double, while ...159e308 overflows.
    const char* texts[] = {
        "0",
        "-0",
        "1",
        "0.1",
        "-2.5",
        ".5",
        "5.",
        ".",
        "-",
        "",
        "+1",
        " 1",
        "1 ",
        "1e5",
        "1E-5",
        "1e",
        "1e+",
        "1e-x",
        "2.5e+3x",
        "00012.500",
        "0x10",
        "inf",
        "-INF",
        "infinity",
        "infinit",
        "Infinityy",
        "nan",
        "NaN",
        "nan(123_ab)",
        "nan(",
        "nan(1",
        "-nan",
        "1e400",
        "-1e400",
        "1e-400",
        "0e-400",
        "0e999999",
        "4e-320",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "3.4028235e38",
        "3.4028236e38",
        "1.4e-45",
        "7e-46",
        "1e-50",
        "0.1000000000000000055511151231257827021181583404541015625000000000000000001",
        "9007199254740993",
        "123456789012345678901234567890e-30",
        "1,5",
        "1e0001",
    };
    for (const char* text : texts) {
        const std::string s = text;
        const char* first = s.data();
        const char* last = first + s.size();
        // No text in the list reads as 7, so a 7 left over shows that a failed read did not touch
        // the output.
        double own = 7, library = 7;
        auto a = ownreal::fromChars(first, last, own);
        auto b = std::from_chars(first, last, library);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
        if (std::isnan(library)) {
            EXPECT_TRUE(std::isnan(own)) << text;
            EXPECT_EQ(std::signbit(own), std::signbit(library)) << text;
        } else {
            // Comparing bits tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(bitCast<uint64_t>(own), bitCast<uint64_t>(library)) << text;
        }
        // Float needs its own pass because its range and rounding differ: 3.4028236e38 is an
        // ordinary double but too large for a float.
        float ownF = 7, libraryF = 7;
        a = ownreal::fromChars(first, last, ownF);
        b = std::from_chars(first, last, libraryF);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
        if (!std::isnan(libraryF)) {
            EXPECT_EQ(bitCast<uint32_t>(ownF), bitCast<uint32_t>(libraryF)) << text;
        }
    }
}
