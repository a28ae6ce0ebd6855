#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include "engine/base/Current.h"

using namespace engine;

// The services these tests reach, for the whole program (no engine is built here).
engine::Installed<Random::State> randomState;

TEST(Random, SameSeedRepeatsAndRangeStaysInBounds) {
    Random::seed(42);
    uint32_t a = Random::next(), b = Random::next();
    Random::seed(42);
    EXPECT_EQ(Random::next(), a);
    EXPECT_EQ(Random::next(), b);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::range(1, 3);
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 3);
        float f = Random::nextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    EXPECT_EQ(Random::range(5, 5), 5);
}
