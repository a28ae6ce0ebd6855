/*
 * Checks how the game's settings are loaded from plist files and how the queries answer
 * afterwards. A test picks a resource folder, calls Initialize and then reads the static
 * gameConfig queries, the store and the log. Level data is replaced by each Initialize, whereas
 * power amounts live in the store and are seeded once. Where an entry is absent the queries give
 * fixed default values, which the tests pin down together with the log lines that report it.
 */
#include "Classes/gameConfig.h"

#include <climits>

#include "tests/game/GameTestSupport.h"

namespace {

using gametest::GameTest;
using gameConfigTest = GameTest;

// Before Initialize the counts are 0 and so is a power never stored. AddPower needs no loaded
// configuration, because it works on the store directly.
TEST_F(gameConfigTest, NothingLoadedBeforeInitialize) {
    EXPECT_EQ(gameConfig::totalNoOfPower(), 0);
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 0);
    EXPECT_EQ(gameConfig::getPowerValue(1), 0);
    gameConfig::AddPower(1, 4);  // the store works at any time
    EXPECT_EQ(gameConfig::getPowerValue(1), 4);
}

TEST_F(gameConfigTest, FirstInitializeStoresStartingAmountsOnce) {
    // Despite its name the flag reads false until the first Initialize has run and true from then
    // on; it is what marks the starting amounts as given.
    EXPECT_FALSE(store().getBool("isAppFirstTimeLaunched"));
    gameConfig::Initialize();
    EXPECT_EQ(gameConfig::totalNoOfPower(), 3);
    EXPECT_EQ(store().getInt("Power1"), 3);
    EXPECT_EQ(store().getInt("Power2"), 2);
    EXPECT_EQ(store().getInt("Power3"), 5);
    EXPECT_FALSE(store().hasKey("Power4"));
    // A missing number could also read as 0, so the key is checked to prove that the zero was
    // written.
    EXPECT_TRUE(store().hasKey("CoinValue"));
    EXPECT_EQ(store().getInt("CoinValue"), 0);
    EXPECT_TRUE(store().getBool("isAppFirstTimeLaunched"));

    // Spends all three of power 1. If the next Initialize seeded the store again, the amount would
    // be back at 3.
    gameConfig::AddPower(1, -3);
    gameConfig::Initialize();  // the play scene builds twice; later levels too
    EXPECT_EQ(gameConfig::getPowerValue(1), 0);
    EXPECT_EQ(gameConfig::getPowerValue(3), 5);
}

// The total is the number of entries, whatever their keys, while the amounts are looked up as
// Power1 to Power3. Amounts not found are written as 0 rather than left out, hence the hasKey
// checks.
TEST_F(gameConfigTest, PowerDetailsUnderOtherKeysCountButStoreZero) {
    useResources("otherkeys");
    gameConfig::Initialize();
    EXPECT_EQ(gameConfig::totalNoOfPower(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(store().hasKey("Power" + std::to_string(n)));
        EXPECT_EQ(gameConfig::getPowerValue(n), 0);
    }
}

TEST_F(gameConfigTest, StartingAmountsAreReadAsTextAndNeverNegative) {
    useResources("negativepower");
    gameConfig::Initialize();
    EXPECT_EQ(gameConfig::getPowerValue(1), 0);
    // A negative amount is replaced by 0 and the log names the file, the key and the value found.
    EXPECT_EQ(countLogLines("Config.plist: Default_Power_Details > Power1 is -2; stored as 0"), 1);
    EXPECT_EQ(gameConfig::getPowerValue(2), 4);  // the text "4"
    EXPECT_EQ(gameConfig::getPowerValue(3), 2);  // the integer value of 2.9
}

// A change whose result would fall outside 0 to INT_MAX is refused whole and not clamped. Holding
// INT_MAX - 299999 and adding 300000 would give INT_MAX + 1, so the held amount stays, while
// starting one lower lands on INT_MAX and is accepted. The sum must therefore be checked before it
// can overflow an int.
TEST_F(gameConfigTest, AddPowerStaysWithinZeroAndIntMax) {
    struct Case {
        int held, change, after;
    } cases[] = {
        {0, -1, 0},
        {1, -1, 0},
        {5, 3, 8},
        {INT_MAX - 299999, 300000, INT_MAX - 299999},  // would pass INT_MAX
        {INT_MAX - 300000, 300000, INT_MAX},           // lands exactly on it
        {0, INT_MIN, 0},
        {INT_MAX, INT_MIN, INT_MAX},  // INT_MAX + INT_MIN = -1: refused
        {INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        // Written straight to the store, so the starting amount does not depend on AddPower
        // itself.
        store().setInt("Power2", c.held);
        gameConfig::AddPower(2, c.change);
        EXPECT_EQ(gameConfig::getPowerValue(2), c.after) << c.held << " + " << c.change;
    }
}

TEST_F(gameConfigTest, ObjectQueries) {
    gameConfig::Initialize();
    // Objects 1-3 and 5: the gap ends the set.
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 3);
    // A kind with no entries counts as 0 and is not an error.
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, OtherObject), 0);
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Right, MainObject), 1);

    engine::Vec2 p = gameConfig::getPositionOfObject(Left, MainObject, 1);
    EXPECT_FLOAT_EQ(p.x, 100.0f);
    EXPECT_FLOAT_EQ(p.y, 50.0f);
    p = gameConfig::getPositionOfObject(Left, MainObject, 2);  // PositionX is the text "512"
    EXPECT_FLOAT_EQ(p.x, 512.0f);
    EXPECT_FLOAT_EQ(p.y, 100.0f);
    EXPECT_EQ(gameConfig::getObjectZOrder(Left, MainObject, 3), 13);

    // 4 is the gap, 7 lies past the last object, and 0 and -1 come before the first, as numbering
    // starts at 1. All four give the position (10000, 10000) and z-order 0.
    for (int n : {4, 7, 0, -1}) {
        p = gameConfig::getPositionOfObject(Left, MainObject, n);
        EXPECT_EQ(p.x, 10000.0f) << n;
        EXPECT_EQ(p.y, 10000.0f) << n;
        EXPECT_EQ(gameConfig::getObjectZOrder(Left, MainObject, n), 0) << n;
    }
    // Out-of-range enumeration values answer defaults too.
    EXPECT_EQ(gameConfig::noOfObjectInLevel(static_cast<WhichSide>(2), MainObject), 0);
}

TEST_F(gameConfigTest, DifferencePointsReadFromLevelOneOnly) {
    whichLevel = 2;  // the level played does not choose the entries
    gameConfig::Initialize();
    engine::Vec2 p = gameConfig::getPositionDifferencePoint(3);
    EXPECT_FLOAT_EQ(p.x, 203.0f);
    EXPECT_FLOAT_EQ(p.y, 303.0f);
    p = gameConfig::getPositionDifferencePoint(4);
    // The defaults for x and y differ here, 100000 and 1000000, and neither is the 10000 used for
    // objects.
    EXPECT_EQ(p.x, 100000.0f);
    EXPECT_EQ(p.y, 1000000.0f);
}

// The "perlevel" pack has object entries for levels 1-3, difference entries for levels 1, 2
// and 4 and animated entries for levels 1, 3 and 4; each config folder in front of it gives
// its own "Config.plist". Object 1's x and difference 1's x end in the level they were read
// under (101, 102, 103; 201, 202, 204).
TEST_F(gameConfigTest, PerLevelLayoutChoosesTheEntriesEachLevelReads) {
    // Each of the three files falls back to Level1 on its own. For "perlevel" at level 4 the
    // objects have no Level4, so x is 101 from Level1, while the differences have one and give
    // 204. The log then names AllObjectPosition.plist and no other file.
    struct Case {
        const char* config;
        int level;
        // Compared with WhichLevel, the level the entries are read under. The level being played
        // is whichLevel, a separate variable that differs only in its first letter.
        int whichLevelRead;
        float objectX, differenceX;
        const char* fallbackFile;  // the file whose "Level1" stands in, or null
    } cases[] = {
        {"perlevel-absent", 3, 1, 101, 201, nullptr},
        {"perlevel-off", 2, 1, 101, 201, nullptr},
        {"perlevel", 1, 1, 101, 201, nullptr},
        {"perlevel", 2, 2, 102, 202, "AnimatedObject.plist"},
        {"perlevel", 3, 3, 103, 201, "DifferencePoint.plist"},
        {"perlevel", 4, 4, 101, 204, "AllObjectPosition.plist"},
        {"perlevel-text", 3, 3, 103, 201, "DifferencePoint.plist"},  // "true" as text counts
    };
    useResources("perlevel");
    for (const Case& c : cases) {
        engine::Log::clear();
        // Replaces the previous case's folder, so exactly one Config.plist stands in front of the
        // pack at a time.
        engine::FileUtils::getInstance().setSearchPaths({gametest::fixture(c.config)});
        whichLevel = c.level;
        gameConfig::Initialize();
        const std::string what = std::string(c.config) + " level " + std::to_string(c.level);
        EXPECT_EQ(WhichLevel, c.whichLevelRead) << what;
        EXPECT_FLOAT_EQ(gameConfig::getPositionOfObject(Left, MainObject, 1).x, c.objectX) << what;
        EXPECT_FLOAT_EQ(gameConfig::getPositionDifferencePoint(1).x, c.differenceX) << what;
        EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 1) << what;
        EXPECT_EQ(countLogLines("uses \"Level1\""), c.fallbackFile ? 1 : 0) << what;
        if (c.fallbackFile) {
            EXPECT_TRUE(hasLogLine(std::string(c.fallbackFile) + ": no \"Level" +
                                   std::to_string(c.level) + "\"; level " +
                                   std::to_string(c.level) + " uses \"Level1\""))
                << what;
        }
        // Falling back to Level1 must not also be reported as a missing dictionary.
        EXPECT_EQ(countLogLines("dictionary must be not nill"), 0) << what;
    }
}

TEST_F(gameConfigTest, MissingFilesAreReportedOnceAndQueriesAnswerDefaults) {
    useResources("nothing-here");
    gameConfig::Initialize();
    EXPECT_EQ(countLogLines("AllObjectPosition.plist: dictionary must be not nill"), 1);
    EXPECT_EQ(countLogLines("DifferencePoint.plist: dictionary must be not nill"), 1);
    EXPECT_TRUE(hasLogLine("animated has no Object"));
    EXPECT_EQ(gameConfig::totalNoOfPower(), 0);
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 0);
    EXPECT_EQ(gameConfig::getPositionOfObject(Left, MainObject, 1).x, 10000.0f);
    EXPECT_EQ(gameConfig::getPositionDifferencePoint(1).x, 100000.0f);
    EXPECT_TRUE(store().getBool("isAppFirstTimeLaunched"));
    // With no power details there is nothing to seed, so no key is made, although the first-launch
    // flag is set all the same.
    EXPECT_FALSE(store().hasKey("Power1"));
}

TEST_F(gameConfigTest, MissingLevelDictionariesAreNamed) {
    useResources("nolevel");
    gameConfig::Initialize();
    EXPECT_EQ(countLogLines("AllObjectPosition.plist: dictionary must be not nill (no \"Level1\")"),
              1);
    // One line for the object file and one for the difference file; a second report for the levels
    // beneath would raise the count.
    EXPECT_EQ(countLogLines("dictionary must be not nill"), 2);  // nothing below Level1 again
    EXPECT_TRUE(hasLogLine("123456789"));
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 0);
    EXPECT_EQ(gameConfig::getPositionDifferencePoint(1).y, 1000000.0f);
}

// A file that cannot be parsed gives the same message as one that is absent, and the queries fall
// back to their defaults.
TEST_F(gameConfigTest, MalformedFileIsReportedAndNotFatal) {
    useResources("broken");
    gameConfig::Initialize();
    EXPECT_EQ(countLogLines("AllObjectPosition.plist: dictionary must be not nill"), 1);
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, OtherObject), 0);
}

// Loads a full set and then one without levels; a count still at 3 would mean old objects had
// leaked into the new data.
TEST_F(gameConfigTest, InitializeReplacesEarlierData) {
    gameConfig::Initialize();
    ASSERT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 3);
    useResources("nolevel");
    gameConfig::Initialize();
    EXPECT_EQ(gameConfig::noOfObjectInLevel(Left, MainObject), 0);
}

}  // namespace
