// The play layer: construction per level, the hit test, finds, misses and the
// completion sequence, with the real pack and a real node tree.
#include <climits>
#include <set>

#include "Classes/GlobalVariables.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/jni/HostBridge.h"
#include "engine/scene/Label.h"
#include "tests/game/PlayTestSupport.h"

using namespace gametest;
using engine::Vec2;

namespace {

// Adds nothing to the shared fixture; the separate type gives these tests a suite name of their
// own.
class PlayAreaTest : public PlayTest {};

TEST_F(PlayAreaTest, SceneHoldsThePlayLayerAndItsHud) {
    // Both globals start out wrong on purpose, so the zeros checked below prove that building the
    // scene resets them.
    GlobalPoWerCall = 1;
    isPauseScreen = 2;
    PlayArea* play = startLevel(3);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    EXPECT_EQ(scene->getChildByTag(PlayArea::kTag), play);
    EXPECT_EQ(play->getHUD(), PlayArea_HUDLayer);
    EXPECT_EQ(hud()->getParent(), play);
    EXPECT_EQ(hud()->getLocalZOrder(), 30);
    EXPECT_EQ(hud()->getPosition(), Vec2(0, 0));
    EXPECT_EQ(GlobalPoWerCall, 0);
    EXPECT_EQ(isPauseScreen, 0);
    EXPECT_EQ(play->getDifferenceCount(), 6);
    EXPECT_EQ(play->getOtherObjectCount(), 4);
    EXPECT_EQ(play->getFoundCount(), 0);
    EXPECT_FALSE(play->isTapSwitchOn());
    EXPECT_FALSE(play->isKeySwitchOn());
    EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 0/6");
    EXPECT_TRUE(hasLogLine("Promotion (desktop): hide home screen popup"));
    EXPECT_TRUE(hasLogLine("Promotion (desktop): hide more button"));

    // The global goes with the scene, so nothing reads a dead HUD.
    engine::Engine::current()->freshDirector();
    EXPECT_EQ(PlayArea_HUDLayer, nullptr);
}

TEST_F(PlayAreaTest, BuildsBothViewsWithHiddenMarkers) {
    PlayArea* play = startLevel(3);
    for (engine::Sprite* pic : {play->getLeftPicture(), play->getRightPicture()}) {
        EXPECT_EQ(pic->getFileName(), "PlayArea3_BG.png");
        EXPECT_EQ(pic->getLocalZOrder(), 0);
        EXPECT_EQ(pic->getContentSize(), engine::Size(460, 530));
    }
    // The two picture centres are 781 - 241 = 540 apart, and the same shift carries an object or
    // marker from the left view to the right.
    EXPECT_EQ(play->getLeftPicture()->getPosition(), Vec2(241, 381));
    EXPECT_EQ(play->getRightPicture()->getPosition(), Vec2(781, 381));

    // Objects are numbered from 1, while marker slots start at 0, so object i belongs to slot i -
    // 1.
    for (int i = 1; i <= 6; ++i) {
        engine::Sprite* left = play->getMainObject(false, i);
        engine::Sprite* right = play->getMainObject(true, i);
        const Vec2 at = gameConfig::getPositionOfObject(Left, MainObject, i);
        EXPECT_EQ(left->getFileName(), "View3_MainObject" + std::to_string(i) + ".png");
        EXPECT_EQ(left->getPosition(), at);
        EXPECT_EQ(right->getPosition(), Vec2(at.x + 540, at.y));
        EXPECT_EQ(left->getLocalZOrder(), gameConfig::getObjectZOrder(Left, MainObject, i));
        EXPECT_EQ(right->getLocalZOrder(), left->getLocalZOrder());
        EXPECT_TRUE(left->isVisible());
        EXPECT_FALSE(right->isVisible()) << "a difference is missing from the right view";
    }
    // The other objects are the same in both views, so unlike the differences they are visible on
    // the right too.
    for (int j = 1; j <= 4; ++j) {
        const Vec2 at = gameConfig::getPositionOfObject(Left, OtherObject, j);
        EXPECT_EQ(play->getOtherObject(false, j)->getPosition(), at);
        EXPECT_EQ(play->getOtherObject(true, j)->getPosition(), Vec2(at.x + 540, at.y));
        EXPECT_TRUE(play->getOtherObject(true, j)->isVisible());
    }
    // One past the last difference gives null instead of reading out of range.
    EXPECT_EQ(play->getMainObject(false, 7), nullptr);

    for (int i = 0; i < 6; ++i) {
        // Slot i is the left marker of a difference and slot i + 6 the right one, since the right
        // half starts at the difference count.
        for (int slot : {i, i + 6}) {
            engine::Sprite* m = play->getMarker(slot);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->getFileName(), "Diffence_Round.png");
            EXPECT_FALSE(m->isVisible());
            EXPECT_EQ(m->getLocalZOrder(), 30);
            EXPECT_FLOAT_EQ(m->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(m->getScaleY(), 1.0f);
        }
        EXPECT_EQ(play->getMarker(i)->getPosition(), kDifference[i]);
        EXPECT_EQ(play->getMarker(i + 6)->getPosition(), inRightView(kDifference[i]));
    }
    // Valid slots run from 0 to 11 for six differences; the first index past either end gives
    // null.
    EXPECT_EQ(play->getMarker(12), nullptr);
    EXPECT_EQ(play->getMarker(-1), nullptr);

    engine::Sprite* probe = play->getTouchProbe();
    EXPECT_EQ(probe->getFileName(), "TouchHiddenPoint.png");
    EXPECT_FALSE(probe->isVisible());
    EXPECT_EQ(probe->getLocalZOrder(), 25);
    // The probe waits far above the pictures, where it cannot overlap a marker before the first
    // touch.
    EXPECT_GT(probe->getPositionY(), 768.0f * 100);
}

TEST_F(PlayAreaTest, LevelOneDrawsTheRightViewAndLeftMarkersHigher) {
    PlayArea* play = startLevel(1);
    EXPECT_EQ(play->getLeftPicture()->getLocalZOrder(), 0);
    EXPECT_EQ(play->getRightPicture()->getLocalZOrder(), 5);
    for (int i = 1; i <= 6; ++i) {
        // In this level the right view's objects are raised by 10 and its picture by 5. The left
        // markers go from 30 to 40, while the right markers keep 30.
        EXPECT_EQ(play->getMainObject(true, i)->getLocalZOrder(),
                  gameConfig::getObjectZOrder(Left, MainObject, i) + 10);
        EXPECT_EQ(play->getMainObject(false, i)->getLocalZOrder(),
                  gameConfig::getObjectZOrder(Left, MainObject, i));
        EXPECT_EQ(play->getMarker(i - 1)->getLocalZOrder(), 40);
        EXPECT_EQ(play->getMarker(i + 5)->getLocalZOrder(), 30);
    }
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(play->getOtherObject(true, j)->getLocalZOrder(),
                  gameConfig::getObjectZOrder(Left, OtherObject, j) + 10);
}

// Level data may hold any int: level 1's raise stays at the limit, said once.
TEST_F(PlayAreaTest, LevelOneRaiseOfAZOrderAtTheLimitSaturates) {
    // Adding the raise of 10 to INT_MAX - 3 would overflow a signed int, which is undefined
    // behaviour, so the sum has to stop at INT_MAX.
    writeLevelData({kDifference[0], kDifference[1]}, 0, INT_MAX - 3);
    // Cleared before the level is built, so the count below covers this build alone.
    engine::Log::clear();
    PlayArea* play = startLevel(1);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(play->getMainObject(true, i)->getLocalZOrder(), INT_MAX);
        EXPECT_EQ(play->getMainObject(false, i)->getLocalZOrder(), INT_MAX - 3);
    }
    int said = 0;
    for (const std::string& line : engine::Log::lines())
        said += line.find("z-order of level 1") != std::string::npos;
    // Two right-hand objects hit the limit, yet one line is logged for the whole level.
    EXPECT_EQ(said, 1);
}

TEST_F(PlayAreaTest, StretchedMarkersOfLevelsFiveAndSixteen) {
    // Lists the slots that get a stretched marker and the scale they get. Slots not listed must
    // keep a scale of 1.
    struct Case {
        int level;
        std::set<int> slots;
        float scaleX, scaleY;
    };
    // Level 5 stretches difference 5 in height, at slots 4 and 4 + 6 = 10. Level 16 stretches
    // difference 2 in width, at slots 1 and 7. Level 4 has no shapes and serves as the control.
    for (const Case& c :
         {Case{5, {4, 10}, 1.0f, 1.3f}, Case{16, {1, 7}, 3.5f, 1.0f}, Case{4, {}, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.level);
        PlayArea* play = startLevel(c.level);
        for (int slot = 0; slot < 12; ++slot) {
            const bool shaped = c.slots.count(slot) != 0;
            EXPECT_FLOAT_EQ(play->getMarker(slot)->getScaleX(), shaped ? c.scaleX : 1.0f) << slot;
            EXPECT_FLOAT_EQ(play->getMarker(slot)->getScaleY(), shaped ? c.scaleY : 1.0f) << slot;
        }
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(PlayAreaTest, ShapesFollowTheDifferenceNotAFixedSlot) {
    // Level 5 with seven differences: difference 5's markers are slots 4 and 11.
    writeLevelData(
        {{60, 200}, {160, 200}, {260, 200}, {360, 200}, {60, 400}, {160, 400}, {260, 400}}, 2);
    PlayArea* play = startLevel(5);
    ASSERT_EQ(play->getDifferenceCount(), 7);
    EXPECT_FLOAT_EQ(play->getMarker(4)->getScaleY(), 1.3f);
    // With seven differences the right half starts at slot 7, so the partner of slot 4 is 4 + 7 =
    // 11. Slot 10 now belongs to difference 4 and must stay round.
    EXPECT_FLOAT_EQ(play->getMarker(11)->getScaleY(), 1.3f);
    EXPECT_FLOAT_EQ(play->getMarker(10)->getScaleY(), 1.0f);
    EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 0/7");
}

TEST_F(PlayAreaTest, SmallLevelsSkipTheShapesAndCountTheirOwnDifferences) {
    // With a single difference, neither difference 5 of level 5 nor difference 2 of level 16
    // exists, so the shape step must be skipped without touching a missing marker.
    writeLevelData({{100, 300}}, 0);
    for (int level : {5, 16}) {
        SCOPED_TRACE(level);
        PlayArea* play = startLevel(level);
        ASSERT_EQ(play->getDifferenceCount(), 1);
        EXPECT_FLOAT_EQ(play->getMarker(0)->getScaleX(), 1.0f);
        // Slot 1 is the right-hand marker of the only difference here, not a second difference.
        EXPECT_FLOAT_EQ(play->getMarker(1)->getScaleY(), 1.0f);
        EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 0/1");
        // Taps are not accepted until 2.2 s after the level starts, so an earlier tap would find
        // nothing.
        advance(2.2);
        tap(100, 300);
        EXPECT_EQ(play->getFoundCount(), 1);
        EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 1/1");
        EXPECT_FALSE(play->isTapSwitchOn()) << "the one find wins the level";
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(PlayAreaTest, LargeLevelsFitWhateverTheirCounts) {
    std::vector<Vec2> points;
    // The points run from x = 20 to 20 + 15 * 29 = 455 in steps of 15, so neighbouring markers
    // overlap; this test is about counts, not about hits.
    for (int i = 0; i < 30; ++i) points.push_back({20.0f + 15.0f * i, 300.0f});
    writeLevelData(points, 60);
    PlayArea* play = startLevel(2);
    EXPECT_EQ(play->getDifferenceCount(), 30);
    EXPECT_EQ(play->getOtherObjectCount(), 60);
    // Thirty differences need 60 markers. Slot 59 is 29 + 30, the right-hand marker of the last
    // difference, at 455 + 540 = 995.
    ASSERT_NE(play->getMarker(59), nullptr);
    EXPECT_EQ(play->getMarker(59)->getPosition(), Vec2(20.0f + 15 * 29 + 540, 300));
    EXPECT_NE(play->getOtherObject(true, 60), nullptr);
    advance(2.2);
    play->SkipLevel();
    EXPECT_EQ(play->getFoundCount(), 30);
}

TEST_F(PlayAreaTest, IntroPromptIsOneOfThreeAndStopsTheLastPrompt) {
    std::set<std::string> heard;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // The generator is seeded, drawn once and seeded again with the same value, so the level's
        // own draw repeats r. This relies on the prompt being the first thing the level draws.
        engine::Random::seed(seed);
        uint32_t r = engine::Random::next() % 3;
        engine::Random::seed(seed);
        // Drops the sounds of the previous pass, so the intro prompt is the one effect in the
        // list.
        engine::AudioEngine::getInstance().reset();
        PlayArea* play = startLevel(2);
        const auto& effects = engine::AudioEngine::getInstance().effects();
        ASSERT_EQ(effects.size(), 1u);
        heard.insert(effects[0].file);
        EXPECT_EQ(play->getVocalId(), effects[0].id);
        // The order matters: the remainder of the draw by 3 is the index into this list.
        const char* expected[] = {"HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3",
                                  "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3",
                                  "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3"};
        EXPECT_EQ(effects[0].file, expected[r]);
        engine::Engine::current()->freshDirector();
    }
    // The twelve seeds together must reach all three prompts, otherwise a branch would go
    // untested.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PlayAreaTest, TapsAndKeysWaitTwoPointTwoSeconds) {
    PlayArea* play = startLevel(3);
    advance(2.0);
    // One tap would be a find and the other a miss, so both kinds are shown to be ignored before
    // the switch turns on.
    tap(kDifference[0]);
    tap(kNowhere);
    EXPECT_EQ(play->getFoundCount(), 0);
    EXPECT_TRUE(childrenOf(play, "Wrong_Tap.png").empty());
    EXPECT_FALSE(play->isKeySwitchOn());
    advance(0.2);
    EXPECT_TRUE(play->isTapSwitchOn());
    EXPECT_TRUE(play->isKeySwitchOn());
    tap(kDifference[0]);
    EXPECT_EQ(play->getFoundCount(), 1);
}

TEST_F(PlayAreaTest, AFindShowsTheDifferenceInBothViews) {
    PlayArea* play = startPlaying(3);
    hud()->setClock(900);
    // The tap lands in the right view, yet slot 1 and its partner 7 both appear, and the sparkles
    // below are still listed left first.
    tap(inRightView(kDifference[1]));  // found in the right view, shown in both
    EXPECT_EQ(play->getFoundCount(), 1);
    EXPECT_TRUE(play->getMarker(1)->isVisible());
    EXPECT_TRUE(play->getMarker(7)->isVisible());
    EXPECT_EQ(hud()->getClock(), 1000) << "a find at 900 is capped at 1000";
    EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 1/6");

    auto sparkles = childrenOf<engine::ParticleSystem>(play, "TapParticle.plist");
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(sparkles[0]->getPosition(), kDifference[1]);
    EXPECT_EQ(sparkles[1]->getPosition(), inRightView(kDifference[1]));
    EXPECT_EQ(sparkles[0]->getLocalZOrder(), 40);

    auto effects = playedEffects();
    ASSERT_GE(effects.size(), 3u);
    // Entry 0 is the intro prompt, so the find's own sounds start at entry 1: the compliment
    // first, then the sparkle.
    EXPECT_TRUE(startsWith(effects[1], "Appreciation"));
    EXPECT_EQ(effects[2], "object tap sparkle.mp3");
    EXPECT_EQ(play->getVocalId(), engine::AudioEngine::getInstance().effects()[1].id);
    EXPECT_EQ(engine::AudioEngine::getInstance().effects()[0].state, engine::PlayState::Stopped)
        << "the compliment stops the intro";

    // The pop starts from nothing and settles at the mean scale after 7.8 s.
    EXPECT_LT(play->getMarker(1)->getScaleX(), 1.0f);
    advance(3.0);
    // Three seconds in, the pop is still swinging around its final scale. The 4.9 s below bring
    // the total to 7.9 s, just past its end at 7.8 s.
    EXPECT_NE(play->getMarker(7)->getScaleX(), 1.0f);
    advance(4.9);
    EXPECT_FLOAT_EQ(play->getMarker(1)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(play->getMarker(7)->getScaleY(), 1.0f);
    EXPECT_TRUE(childrenOf<engine::ParticleSystem>(play, "TapParticle.plist").empty())
        << "spent sparkles leave the tree";

    // A find in the left view sparkles at the same two spots.
    tap(kDifference[3]);
    sparkles = childrenOf<engine::ParticleSystem>(play, "TapParticle.plist");
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(sparkles[0]->getPosition(), kDifference[3]);
    EXPECT_EQ(sparkles[1]->getPosition(), inRightView(kDifference[3]));
    EXPECT_TRUE(play->getMarker(9)->isVisible());
}

TEST_F(PlayAreaTest, HitTestCountsEdgesAndTouchingBoxes) {
    // Marker of difference 1: 90 x 90 around it; probe 10 x 10 around the tap.
    const Vec2 d = kDifference[0];
    struct Case {
        Vec2 at;
        bool found;
        bool wrong;
    };
    // Half of the marker plus half of the probe is 45 + 5 = 50, so a tap 50 away still touches and
    // counts, while 50.5 misses. The picture's left edge lies at 241 - 460 / 2 = 11, and a tap
    // exactly on it belongs to the picture.
    for (const Case& c : {Case{{d.x + 50.0f, d.y}, true, false},   // probe touches the marker
                          Case{{d.x + 50.5f, d.y}, false, true},   // a hair away: a miss
                          Case{{d.x, d.y - 50.0f}, true, false},   // touching from below
                          Case{{11.0f, 200.0f}, false, true},      // picture's left edge
                          Case{{10.5f, 200.0f}, false, false}}) {  // just outside: ignored
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        PlayArea* play = startPlaying(3);
        const int before = hud()->getClock();
        tap(c.at);
        EXPECT_EQ(play->getFoundCount(), c.found ? 1 : 0);
        EXPECT_EQ(childrenOf(play, "Wrong_Tap.png").size(), c.wrong ? 1u : 0u);
        // A miss inside the picture costs 100 and a tap outside costs nothing. The clock after a
        // find is left to other tests.
        if (!c.found) {
            EXPECT_EQ(hud()->getClock(), before - (c.wrong ? 100 : 0));
        }
        engine::Engine::current()->freshDirector();
    }
}

TEST_F(PlayAreaTest, LowestHiddenSlotWinsAndFoundMarkersDoNotCount) {
    // Two differences whose markers overlap between x 105 and 145.
    writeLevelData({{100, 300}, {150, 300}, {300, 500}}, 1);
    PlayArea* play = startPlaying(2);
    // The markers span 55 to 145 and 105 to 195, and the probe covers 120 to 130, so this tap
    // touches both. The lower slot is taken, and just one difference is found per tap.
    tap(125, 300);
    EXPECT_TRUE(play->getMarker(0)->isVisible());
    EXPECT_FALSE(play->getMarker(1)->isVisible());
    tap(125, 300);  // the found one is skipped: the other one is found
    EXPECT_TRUE(play->getMarker(1)->isVisible());
    EXPECT_EQ(play->getFoundCount(), 2);
    const int clock = hud()->getClock();
    tap(125, 300);  // both found: a wrong tap
    EXPECT_EQ(play->getFoundCount(), 2);
    EXPECT_NEAR(hud()->getClock(), clock - 100, 1);  // and at most one tick
    EXPECT_EQ(childrenOf(play, "Wrong_Tap.png").size(), 1u);
}

TEST_F(PlayAreaTest, AMissCostsTimeAndLeavesAFadingMark) {
    PlayArea* play = startPlaying(3);
    // A miss costs 100, so starting from 50 the result would be -50 without the lower limit.
    hud()->setClock(50);
    tap(kNowhere);
    EXPECT_EQ(hud()->getClock(), 0) << "never below 0";
    auto marks = childrenOf(play, "Wrong_Tap.png");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->getPosition(), kNowhere);
    EXPECT_EQ(marks[0]->getLocalZOrder(), 15);
    auto effects = playedEffects();
    ASSERT_GE(effects.size(), 3u);
    // The spoken prompt is started before the tap sound, so it is the last but one entry.
    EXPECT_TRUE(startsWith(effects[effects.size() - 2], "WrongVocal"));
    EXPECT_EQ(effects.back(), "wrong tap.mp3");
    advance(0.25);
    // Checked again before marks[0] is used, because the pointer is good only while the mark is
    // still in the tree.
    ASSERT_EQ(childrenOf(play, "Wrong_Tap.png").size(), 1u);
    EXPECT_LT(marks[0]->getOpacity(), 255);
    EXPECT_GT(marks[0]->getScaleX(), 1.0f);
    advance(0.3);
    EXPECT_TRUE(childrenOf(play, "Wrong_Tap.png").empty()) << "a faded mark leaves the tree";
}

TEST_F(PlayAreaTest, PromptsComeFromTheirSetsAndStopTheLastOne) {
    PlayArea* play = startPlaying(3);
    std::set<std::string> praise, rebuke;
    // Forty misses make it very unlikely that one of four prompts is never heard: with even draws
    // the chance is about 4 * 0.75^40, or 1 in 25,000.
    for (int i = 0; i < 40; ++i) {
        // The id has to be read before the tap, since the new prompt replaces it.
        unsigned last = play->getVocalId();
        tap(kNowhere);
        EXPECT_EQ(engine::AudioEngine::getInstance().findEffect(last)->state,
                  engine::PlayState::Stopped);
        rebuke.insert(engine::AudioEngine::getInstance().findEffect(play->getVocalId())->file);
        // Refilled after each miss, because ten misses at 100 each would drain a full clock.
        hud()->setClock(1000);
    }
    for (int i = 0; i < 6; ++i) {
        tap(kDifference[i]);
        praise.insert(engine::AudioEngine::getInstance().findEffect(play->getVocalId())->file);
    }
    EXPECT_EQ(rebuke, (std::set<std::string>{"WrongVocal1.mp3", "WrongVocal2.mp3",
                                             "WrongVocal3.mp3", "WrongVocal4.mp3"}));
    for (const auto& f : praise) {
        // Skips the prefix and reads the number behind it, stopping at the dot:
        // "Appreciation7.mp3" gives 7. Six finds cannot cover ten compliments, so the range is
        // checked and not the full set.
        int n = std::atoi(f.c_str() + std::string("Appreciation").size());
        EXPECT_TRUE(startsWith(f, "Appreciation") && n >= 1 && n <= 10) << f;
    }
}

TEST_F(PlayAreaTest, PanelsTimeBarAndOutsideTapsAreIgnored) {
    PlayArea* play = startPlaying(3);
    // The pictures cover y 116 to 646, the left one x 11 to 471 and the right one x 551 to 1011.
    // The five points fall outside both: three above or below, one in the gap at 511 and one left
    // of the frame at 5.
    const int clock = hud()->getClock();
    // Top panel, bottom panel beside and above the power buttons, time bar, frame.
    for (Vec2 p : {Vec2{512, 740}, Vec2{512, 100}, Vec2{512, 10}, Vec2{511, 400}, Vec2{5, 400}})
        tap(p);
    GlobalPoWerCall = 1;  // Magic Wand running: picture taps do nothing
    tap(kNowhere);
    tap(kDifference[0]);
    GlobalPoWerCall = 0;
    // Seven taps run about two frames each. A single miss would cost 100, so allowing 3 for ticks
    // still catches one.
    EXPECT_GE(hud()->getClock(), clock - 3) << "only the ticks of 14 frames";
    EXPECT_EQ(play->getFoundCount(), 0);
    EXPECT_TRUE(childrenOf(play, "Wrong_Tap.png").empty());
}

TEST_F(PlayAreaTest, TouchPointFollowsTheTouchAndTheProbeIsParkedAfterwards) {
    PlayArea* play = startPlaying(3);
    // The touch is sent in separate steps, because a whole tap would already have parked the probe
    // before it could be checked.
    touch("down", kNowhere);
    EXPECT_EQ(play->getTouchPoint(), kNowhere);
    EXPECT_EQ(play->getTouchProbe()->getPosition(), kNowhere);
    touch("move", Vec2{200, 300});
    EXPECT_EQ(play->getTouchPoint(), Vec2(200, 300));
    touch("up", Vec2{210, 310});
    EXPECT_EQ(play->getTouchPoint(), Vec2(210, 310));
    // Ending the touch moves the probe away again, so it overlaps no marker between touches.
    EXPECT_EQ(play->getTouchProbe()->getPosition(),
              Vec2(PlayArea::kParkedProbeX, PlayArea::kParkedProbeY));
    EXPECT_FALSE(play->getTouchProbe()->isVisible());
}

TEST_F(PlayAreaTest, TheLastFindWinsAndFreezesTheSceneTwoSecondsLater) {
    PlayArea* play = startPlaying(3);
    // Five of the six finds must leave taps switched on; the sixth switches them off at once,
    // although the scene itself freezes later.
    for (int i = 0; i < 5; ++i) tap(kDifference[i]);
    EXPECT_TRUE(play->isTapSwitchOn());
    tap(kDifference[5]);
    EXPECT_EQ(play->getFoundCount(), 6);
    EXPECT_EQ(hud()->getCounterLabel()->getString(), "Counter : 6/6");
    EXPECT_FALSE(play->isTapSwitchOn());
    EXPECT_TRUE(hud()->isPaused()) << "the clock stops";
    auto burst = childrenOf<engine::ParticleSystem>(play, "PhaseCompleteParticle.plist");
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->getPosition(), Vec2(540, 384));
    EXPECT_EQ(burst[0]->getLocalZOrder(), 5000);
    auto effects = playedEffects();
    ASSERT_GE(effects.size(), 3u);
    // The winning find plays this sound twice, once for the find and once for the win, before the
    // completion sound.
    EXPECT_EQ(effects[effects.size() - 3], "object tap sparkle.mp3");  // the find
    EXPECT_EQ(effects[effects.size() - 2], "object tap sparkle.mp3");  // the win
    EXPECT_EQ(effects.back(), "Complestion Particle.mp3");

    const int clock = hud()->getClock();
    tap(kNowhere);  // taps do nothing while the popup is on its way
    EXPECT_EQ(hud()->getClock(), clock);
    EXPECT_TRUE(childrenOf(play, "Wrong_Tap.png").empty());
    // Stays short of the 2 s delay, so the layer still runs while the HUD clock already stands
    // still. The 0.1 s below reaches the step.
    advance(1.9);
    EXPECT_FALSE(play->isPaused());
    EXPECT_EQ(hud()->getClock(), clock);
    advance(0.1);
    EXPECT_TRUE(play->isPaused()) << "level completed step froze the scene";
    // The freeze must reach the layer's children too, or markers would go on popping behind the
    // popup.
    EXPECT_TRUE(play->getMarker(0)->isPaused());
}

TEST_F(PlayAreaTest, FreezingHoldsThePopAndTheClockUntilResume) {
    PlayArea* play = startPlaying(3);
    tap(kDifference[2]);
    advance(1.0);
    // Taken 1 s into a pop of 7.8 s, so the scale is still changing and a freeze that missed the
    // marker would show.
    const float scale = play->getMarker(2)->getScaleX();
    const int clock = hud()->getClock();
    play->PauseAllActionsAndScheduler();
    advance(5.0);
    // An exact comparison is right here: a held action takes no step, so the value cannot drift.
    EXPECT_EQ(play->getMarker(2)->getScaleX(), scale);
    EXPECT_EQ(hud()->getClock(), clock);
    tap(kDifference[3]);
    EXPECT_EQ(play->getFoundCount(), 1) << "a frozen layer takes no taps";
    play->ResumeAllActionsAndScheduler();
    EXPECT_TRUE(play->isTapSwitchOn());
    advance(1.0);
    EXPECT_NE(play->getMarker(2)->getScaleX(), scale);
    // One second after the resume costs ten ticks; the five frozen seconds are not made up for.
    EXPECT_EQ(hud()->getClock(), clock - 10);
    // The pop has now run 1 + 1 + 6 = 8 s outside the freeze, which is past its 7.8 s.
    advance(6.0);
    EXPECT_FLOAT_EQ(play->getMarker(2)->getScaleX(), 1.0f);
}

TEST_F(PlayAreaTest, ACancelledTouchRunsNoHandler) {
    PlayArea* play = startPlaying(3);
    const engine::Vec2 pause = hud()->getPauseButton()->getPosition();
    touch("down", pause);
    touch("cancel", pause);
    // The pause button acts when a touch ends on it, so pressing it and then cancelling must not
    // pause the game.
    EXPECT_FALSE(play->isPaused());
    touch("down", kNowhere);
    touch("cancel", kNowhere);
    // Parking is part of handling the end of a touch. A cancel skips that, so the probe stays
    // where the touch went down.
    EXPECT_EQ(play->getTouchProbe()->getPosition(), kNowhere) << "the probe is not parked";
}

TEST_F(PlayAreaTest, TouchEndedOnThePauseButtonFreezesTheScene) {
    PlayArea* play = startPlaying(3);
    // The flag blocks picture taps and power buttons, so the freeze below shows that the pause
    // button is tested before it.
    GlobalPoWerCall = 1;  // the pause button works even while Magic Wand runs
    tap(hud()->getPauseButton()->getPosition());
    EXPECT_TRUE(play->isPaused());
    EXPECT_TRUE(hud()->isPaused());
    EXPECT_EQ(playedEffects().back(), "Other button.mp3");
}

}  // namespace
