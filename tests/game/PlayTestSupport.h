// Shared set-up for the play scene's tests: the real resource pack, a level
// started as level selection starts it, taps delivered as the host delivers
// them (window pixels, queued, handed over at the next frame), and small
// level-data fixtures written on the fly for counts the pack does not have.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "Classes/HUDLayer.h"
#include "Classes/PlayArea.h"
#include "engine/base/Random.h"
#include "engine/io/Plist.h"
#include "engine/scene/Media.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/GameTestSupport.h"

namespace gametest {

// The pack's six difference points of level 3, the level these tests play (each level hides
// its own).
inline const engine::Vec2 kDifference[6] = {{162, 601}, {426, 255}, {267, 538},
                                            {109, 318}, {267, 287}, {373, 475}};
// A point of level 3's left picture more than 50 points away from every difference on an axis.
inline const engine::Vec2 kNowhere{160, 260};

class PlayTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useResourcePack();
        usePackSwitches({});  // the original game's play; a test turns on what it looks at
        engine::Random::seed(1);
    }

    // Runs a new play scene for `level`, as level selection does; the play layer, never null.
    PlayArea* startLevel(int level) {
        whichLevel = level;
        engine::Director::getInstance()->runWithScene(PlayArea::scene());
        PlayArea* play = PlayArea::running();
        EXPECT_NE(play, nullptr);
        return play;
    }
    // A level whose taps are already switched on (2.2 s in).
    PlayArea* startPlaying(int level) {
        PlayArea* play = startLevel(level);
        advance(2.2);
        EXPECT_TRUE(play->isTapSwitchOn());
        return play;
    }

    static HUDLayer* hud() { return PlayArea_HUDLayer; }

    // Whole frames of 1/60 s covering `seconds`.
    static void advance(double seconds) {
        runFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)));
    }

    // One touch phase at a design point, delivered at the next frame (which this runs).
    static void touch(const char* phase, engine::Vec2 p) {
        engine::Director* d = engine::Director::getInstance();
        engine::Vec2 v = d->convertToUI(p);
        std::string ph = phase;
        if (ph == "down") d->touchBegan(v.x, v.y);
        if (ph == "move") d->touchMoved(v.x, v.y);
        if (ph == "up") d->touchEnded(v.x, v.y);
        if (ph == "cancel") d->touchCancelled(v.x, v.y);
        runFrames(1);
    }
    static engine::Vec2 inRightView(engine::Vec2 p) { return {p.x + 540.0f, p.y}; }

    // Files of the effects played so far, oldest first.
    static std::vector<std::string> playedEffects() {
        std::vector<std::string> out;
        for (const auto& e : engine::AudioEngine::getInstance().effects()) out.push_back(e.file);
        return out;
    }
    static bool startsWith(const std::string& s, const std::string& prefix) {
        return s.rfind(prefix, 0) == 0;
    }

    // Direct children of `parent` that are sprites of `file`, or particle effects of `file`.
    template <typename T = engine::Sprite>
    static std::vector<T*> childrenOf(engine::Node* parent, const std::string& file) {
        std::vector<T*> out;
        for (engine::Node* n : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(n); t && t->getFileName() == file) out.push_back(t);
        return out;
    }

    // Level data with `points` as its differences (main objects at the same places) and
    // `others` other objects, written to a folder searched before the pack; the main
    // objects at z-order mainZ.
    void writeLevelData(const std::vector<engine::Vec2>& points, int others, int mainZ = 3) {
        using engine::Value;
        using engine::ValueMap;
        auto place = [](engine::Vec2 p, int z) {
            return Value(ValueMap{
                {"PositionX", Value(p.x)}, {"PositionY", Value(p.y)}, {"ZOrder", Value(z)}});
        };
        ValueMap main, other, diffs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            std::string n = std::to_string(i + 1);
            main["Object" + n] = place(points[i], mainZ);
            diffs["DifferencePoint" + n] = Value(
                ValueMap{{"PositionX", Value(points[i].x)}, {"PositionY", Value(points[i].y)}});
        }
        for (int j = 1; j <= others; ++j)
            other["Object" + std::to_string(j)] = place({30.0f + 8.0f * j, 150.0f}, 1);
        ValueMap side{{"MainObject", Value(main)}, {"OtherObject", Value(other)}};
        const std::string folder = (dir_ / "leveldata").string();
        ASSERT_TRUE(engine::FileUtils::createDirectories(folder));
        ASSERT_TRUE(engine::writePlist(
            Value(ValueMap{
                {"Level1", Value(ValueMap{{"Left", Value(side)}, {"Right", Value(side)}})}}),
            folder + "/AllObjectPosition.plist"));
        ASSERT_TRUE(engine::writePlist(Value(ValueMap{{"Level1", Value(diffs)}}),
                                       folder + "/DifferencePoint.plist"));
        engine::FileUtils::getInstance().addSearchPath(folder, true);
    }
};

}  // namespace gametest
