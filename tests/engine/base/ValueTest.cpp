/*
 * Checks the variant type that holds null, booleans, numbers, text, vectors and maps. A table
 * drives each leaf value through the int, double, bool and string conversions, and further tests
 * cover copying, moving, lookup and equality. Conversions and lookups that do not fit the held
 * type give zero, empty or null results here, so callers can chain them without checking the type
 * first.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One table row: a value and what each of its four conversions must give.
struct Conversion {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(ValueTest, LeafConversionsTable) {
    const double inf = std::numeric_limits<double>::infinity();
    // Reals are cut toward zero and clamped to the int range, so -2.75 gives -2 and 1e300 gives
    // the largest int. Text counts as a number only if the whole of it parses, apart from
    // surrounding white space: "12abc" gives 0. The word "true" is true as a bool yet 0 as a
    // number.
    const Conversion cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value(42), 42, 42.0, true, "42"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(2.75f), 2, 2.75, true, "2.75"},
        {Value(-2.75), -2, -2.75, true, "-2.75"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(1e300), std::numeric_limits<int>::max(), 1e300, true, "1e+300"},
        {Value(-inf), std::numeric_limits<int>::min(), -inf, true, "-inf"},
        {Value(std::nan("")), 0, std::nan(""), true, "nan"},
        // Numeric text, as the level data files hold it.
        {Value("512"), 512, 512.0, true, "512"},
        {Value(" 2.5\n"), 2, 2.5, true, " 2.5\n"},
        {Value("+3"), 3, 3.0, true, "+3"},
        {Value("-0"), 0, 0.0, false, "-0"},
        {Value("99999999999"), std::numeric_limits<int>::max(), 99999999999.0, true, "99999999999"},
        {Value("1e999"), std::numeric_limits<int>::max(), inf, true, "1e999"},
        // Below a double's range is zero, whichever case the exponent is written in.
        {Value("1e-400"), 0, 0.0, false, "1e-400"},
        {Value("-1E-400"), 0, 0.0, false, "-1E-400"},
        {Value("true"), 0, 0.0, true, "true"},
        {Value("abc"), 0, 0.0, false, "abc"},
        {Value("12abc"), 0, 0.0, false, "12abc"},
        {Value("+-1"), 0, 0.0, false, "+-1"},
        {Value(""), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Value::typeName(c.value.getType()) + std::string(" '") + c.value.asString() +
                     "'");
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN compares unequal to itself, so it needs its own check.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        } else {
            // This comparison treats -0.0 and 0.0 as equal, so the row for "-0" does not settle
            // the sign.
            EXPECT_EQ(c.value.asDouble(), c.asDouble);
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    EXPECT_EQ(Value("512").asFloat(), 512.0f);
    EXPECT_EQ(Value(0.1f).asFloat(), 0.1f);  // a float is not widened and narrowed back
}

TEST(ValueTest, ContainersCopyDeeplyAndLookUpSafely) {
    // The position is text and the order an int, so the lookups below also go through a
    // conversion.
    ValueMap level{{"PositionX", Value("512")}, {"ZOrder", Value(3)}};
    Value root(ValueMap{{"Level1", Value(level)}, {"List", Value(ValueVector{Value(1), Value()})}});
    Value copy = root;
    ASSERT_NE(copy.getMap(), nullptr);
    (*copy.getMap())["Level1"] = Value(7);
    EXPECT_EQ(root["Level1"]["ZOrder"].asInt(), 3);  // the original is untouched
    EXPECT_EQ(root["Level1"]["PositionX"].asFloat(), 512.0f);
    EXPECT_EQ(root["List"].size(), 2u);
    // Indexing a missing key gives a null value that can be indexed again, while find gives a null
    // pointer.
    EXPECT_TRUE(root["Missing"]["Deeper"].isNull());
    EXPECT_EQ(root.find("Missing"), nullptr);
    EXPECT_EQ(Value(5).find("x"), nullptr);
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());

    // Assigning a value from inside its own tree keeps the part alive long enough.
    root = root["Level1"];
    // root was the outer map and is now the inner one, so ZOrder sits directly under it.
    EXPECT_EQ(root["ZOrder"].asInt(), 3);
    Value moved = std::move(root);
    EXPECT_TRUE(root.isNull());  // NOLINT(bugprone-use-after-move): moved-from is null
    // The two entries are PositionX and ZOrder.
    EXPECT_EQ(moved.size(), 2u);
}

TEST(ValueTest, EqualityNeedsSameTypeAndContent) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    // Float and double count as different types, even when both hold exactly 1.
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(std::nanf("")), Value(std::nanf("")));  // a copy equals its original
    EXPECT_EQ(Value(ValueVector{Value("a"), Value(2)}), Value(ValueVector{Value("a"), Value(2)}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_EQ(Value(std::string_view("ab")), Value("ab"));
    // A null C string becomes empty text, not a null value.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)), Value(""));
}

}  // namespace
}  // namespace engine
