// Kept results: the stars' rules, better replacing worse, and stored values that cannot be a
// result.
#include "Classes/LevelProgress.h"

#include "GameTestSupport.h"

namespace {

class LevelProgressTest : public gametest::GameTest {};

TEST_F(LevelProgressTest, StarsFollowTheRulesAPlayerReads) {
    struct Case {
        int clock, powers, stars;
    } cases[] = {{1000, 0, 3}, {500, 0, 3},  {499, 0, 2}, {1000, 1, 2},
                 {10, 1, 2},   {1000, 2, 1}, {0, 6, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelProgress::starsFor(c.clock, c.powers), c.stars)
            << c.clock << " ticks, " << c.powers << " powers";
}

TEST_F(LevelProgressTest, ABetterResultReplacesAWorseOneNeverTheOtherWay) {
    EXPECT_FALSE(LevelProgress::read(4).won);
    struct Step {
        int clock, powers;
        LevelWin shown;    // what the popup shows
        LevelRecord kept;  // what the store holds afterwards
    } steps[] = {
        {400, 0, {2, 400, true}, {true, 2, 400}},   // first win: a new best
        {300, 3, {1, 400, false}, {true, 2, 400}},  // worse in both: nothing changes
        {900, 2, {1, 900, true}, {true, 2, 900}},   // more time, fewer stars: the time only
        {600, 0, {3, 900, false}, {true, 3, 900}},  // more stars, less time: the stars only
        {900, 0, {3, 900, false}, {true, 3, 900}},  // an equal time is no new best
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clock);
        const LevelWin win = LevelProgress::recordWin(4, s.clock, s.powers);
        EXPECT_EQ(win.stars, s.shown.stars);
        EXPECT_EQ(win.bestClock, s.shown.bestClock);
        EXPECT_EQ(win.newBest, s.shown.newBest);
        const LevelRecord r = LevelProgress::read(4);
        EXPECT_EQ(r.won, s.kept.won);
        EXPECT_EQ(r.stars, s.kept.stars);
        EXPECT_EQ(r.bestClock, s.kept.bestClock);
    }
    EXPECT_EQ(store().getInt("LevelStars4"), 3);
    EXPECT_EQ(store().getInt("LevelBestClock4"), 900);
    EXPECT_EQ(LevelProgress::totalStars(), 3);
}

TEST_F(LevelProgressTest, HostileStoredValuesReadAsNotWonWithOneLogLine) {
    struct Case {
        const char* name;
        void (*write)(engine::KeyValueStore&);
    } cases[] = {
        {"negative", [](engine::KeyValueStore& s) { s.setInt("LevelStars7", -3); }},
        {"huge", [](engine::KeyValueStore& s) { s.setInt("LevelStars7", 2147483647); }},
        {"zero stars", [](engine::KeyValueStore& s) { s.setInt("LevelStars7", 0); }},
        {"text", [](engine::KeyValueStore& s) { s.setString("LevelStars7", "three"); }},
        {"a fraction", [](engine::KeyValueStore& s) { s.setFloat("LevelStars7", 2.5f); }},
        {"clock too big", [](engine::KeyValueStore& s) { s.setInt("LevelBestClock7", 1001); }},
        {"clock as text", [](engine::KeyValueStore& s) { s.setString("LevelBestClock7", "9e9"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInt("LevelStars7", 2);
        store().setInt("LevelBestClock7", 700);
        ASSERT_TRUE(LevelProgress::read(7).won);
        c.write(store());
        engine::Log::clear();
        for (int i = 0; i < 3; ++i) {
            const LevelRecord r = LevelProgress::read(7);
            EXPECT_FALSE(r.won);
            EXPECT_EQ(r.stars, 0);
        }
        EXPECT_EQ(LevelProgress::totalStars(), 0);
        // One line per key and process: the first case of each key says it, later reads don't.
        EXPECT_LE(countLogLines("LevelProgress:"), 1);
        if (c.write == cases[0].write) {
            EXPECT_TRUE(
                hasLogLine("LevelProgress: \"LevelStars7\" holds \"-3\", not 1..3; the "
                           "level reads as not won"));
        }
        // A new win mends the record.
        LevelProgress::recordWin(7, 650, 0);
        EXPECT_TRUE(LevelProgress::read(7).won);
        store().removeKey("LevelStars7");
        store().removeKey("LevelBestClock7");
    }
}

}  // namespace
