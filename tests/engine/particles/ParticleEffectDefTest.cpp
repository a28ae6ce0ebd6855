/*
 * Checks how a particle definition is built from a key/value map or a plist file: defaults,
 * conversions, limits, picture names and files that give nothing usable. Most tests pass a small
 * map to fromValueMap, then compare the resulting fields and the number of log lines that call
 * added. The log is shared by the whole program, so lines are counted as a difference and the text
 * is read from the last line right after the call. The picture test goes one step further and
 * builds an emitter, to see whether its loader is asked for the name.
 */
#include "engine/particles/ParticleEffectDef.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/base/ReportedOnce.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleEmitter.h"
#include "tests/engine/TempDir.h"

namespace engine {
namespace {

// The services these tests reach, for the whole program (no engine is built here).
Installed<FileUtils> files;
Installed<ReportedOnce> reported;

class ParticleEffectDefTest : public ::testing::Test {
  protected:
    // These tests provoke warnings on purpose. Only the echo goes quiet: the lines still reach
    // Log, where the tests count and read them.
    void SetUp() override { Log::setEchoToStderr(false); }
    // gtest runs this even after a failed ASSERT, so the echo comes back for whatever test
    // follows.
    void TearDown() override { Log::setEchoToStderr(true); }

    // Counting by difference lets lines from earlier tests stay in the log. It holds only if f
    // logs before it returns and nothing else logs meanwhile.
    std::size_t linesLoggedBy(const std::function<void()>& f) {
        std::size_t before = Log::count();
        f();
        return Log::count() - before;
    }
};

TEST_F(ParticleEffectDefTest, MissingKeysTakeTheDocumentedDefaults) {
    ParticleEffectDef d = ParticleEffectDef::fromValueMap({});
    EXPECT_TRUE(d.loaded);
    EXPECT_EQ(d.duration, -1.0f);
    EXPECT_EQ(d.maxParticles, 100);
    EXPECT_EQ(d.emissionRate, 100.0f);  // maxParticles / life
    EXPECT_EQ(d.life, 1.0f);
    EXPECT_EQ(d.angle, 90.0f);
    EXPECT_EQ(d.speed, 100.0f);
    EXPECT_EQ(d.gravity, Vec2());
    EXPECT_EQ(d.startSize, 32.0f);
    // A negative end size stands for the size at birth, which is how the size test below works out
    // the largest size.
    EXPECT_EQ(d.endSize, -1.0f);
    EXPECT_EQ(d.startColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(d.endColor, (Color4F{1, 1, 1, 0}));
    EXPECT_EQ(d.startColorVariance, (Color4F{0, 0, 0, 0}));
    EXPECT_EQ(d.textureFileName, "");
    EXPECT_FALSE(d.blendAdditive);
    EXPECT_EQ(d.positionType, ParticlePositionType::Free);

    // The emission rate follows the keys it is derived from unless given.
    ValueMap some{{"maxParticles", Value(30)}, {"life", Value(1.5)}};
    // 30 particles / 1.5 s of life = 20 a second.
    EXPECT_FLOAT_EQ(ParticleEffectDef::fromValueMap(some).emissionRate, 20.0f);
    some["emissionRate"] = Value(7.0);
    // The same map would derive 20, so 7 shows that a given rate wins.
    EXPECT_FLOAT_EQ(ParticleEffectDef::fromValueMap(some).emissionRate, 7.0f);
}

TEST_F(ParticleEffectDefTest, ReadsEveryKindOfValue) {
    ValueMap dict{
        {"duration", Value(0.5)},
        {"maxParticles", Value(40)},
        {"gravityY", Value(-98.0)},
        {"startColorRed", Value(0.25)},
        {"endColorVarianceAlpha", Value(0.1)},
        {"speedVariance", Value("12.5")},  // numeric text, as some editors write it
        {"textureFileName", Value("spark.png")},
        {"blendAdditive", Value(true)},
        {"positionType", Value("relative")},
    };
    ParticleEffectDef d = ParticleEffectDef::fromValueMap(dict);
    EXPECT_EQ(d.duration, 0.5f);
    EXPECT_EQ(d.maxParticles, 40);
    EXPECT_EQ(d.gravity.y, -98.0f);
    EXPECT_EQ(d.startColor.r, 0.25f);
    // 0.1 has no exact binary form, so this check allows a tiny rounding difference; 0.5, 0.25,
    // 12.5 and -98 have one and are compared exactly.
    EXPECT_FLOAT_EQ(d.endColorVariance.a, 0.1f);
    EXPECT_EQ(d.speedVariance, 12.5f);
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_TRUE(d.blendAdditive);
    EXPECT_EQ(d.positionType, ParticlePositionType::Relative);
}

TEST_F(ParticleEffectDefTest, BadValuesLogTheKeyAndKeepTheDefault) {
    struct Case {
        const char* key;
        Value value;
        // Says what the field must hold afterwards. That is the default, except for a count of
        // 50000, which is cut to the limit instead.
        std::function<bool(const ParticleEffectDef&)> kept;
    } cases[] = {
        {"maxParticles", Value(-5), [](auto& d) { return d.maxParticles == 100; }},
        {"maxParticles", Value(50000),
         [](auto& d) { return d.maxParticles == ParticleEffectDef::kMaxParticlesLimit; }},
        {"life", Value(-1.0), [](auto& d) { return d.life == 1.0f; }},
        {"speed", Value("fast"), [](auto& d) { return d.speed == 100.0f; }},
        {"angle", Value(ValueVector{Value(1)}), [](auto& d) { return d.angle == 90.0f; }},
        {"startSize", Value(std::nan("")), [](auto& d) { return d.startSize == 32.0f; }},
        {"emissionRate", Value(-3.0), [](auto& d) { return d.emissionRate == 100.0f; }},
        {"textureFileName", Value(3), [](auto& d) { return d.textureFileName.empty(); }},
        {"positionType", Value("sideways"),
         [](auto& d) { return d.positionType == ParticlePositionType::Free; }},
    };
    for (const Case& c : cases) {
        ValueMap dict{{c.key, c.value}};
        ParticleEffectDef d;
        // One call gives both the line count and the definition; parsing again to get d would log
        // again.
        EXPECT_EQ(linesLoggedBy([&] { d = ParticleEffectDef::fromValueMap(dict, "bad.plist"); }),
                  1u)
            << c.key;
        EXPECT_TRUE(c.kept(d)) << c.key;
        std::string line = Log::lines().back();
        EXPECT_NE(line.find("bad.plist"), std::string::npos) << line;
        EXPECT_NE(line.find(c.key), std::string::npos) << line;
    }
    // Any negative duration means endless; it is not an error.
    EXPECT_EQ(ParticleEffectDef::fromValueMap({{"duration", Value(-7.0)}}).duration, -1.0f);
}

// Whatever a file asks for, one effect's particles stay within the documented sizes
// and drawn area; what is cut is said in one line.
TEST_F(ParticleEffectDefTest, SizeAndCountAreCutToWhatAFrameCanDraw) {
    constexpr float kSize = ParticleEffectDef::kMaxParticleSize;
    struct Case {
        const char* what;
        ValueMap dict;
        // A size cut and a count cut each take a line, so 10000 particles of 4000 points give two.
        // At the default size of 32, 10000 particles cover 10000 * 32 * 32 = 10240000 and must
        // pass, while 65 of 512 cover 17039360 and must not.
        std::size_t lines;
    } cases[] = {
        {"the pack's largest", {{"maxParticles", Value(450)}, {"startSize", Value(64.0)}}, 0},
        {"the most at the default size", {{"maxParticles", Value(10000)}}, 0},
        {"4000 points, 10000 of them",
         {{"maxParticles", Value(10000)}, {"startSize", Value(4000.0)}},
         2},
        {"a variance past the limit",
         {{"startSize", Value(500.0)},
          {"startSizeVariance", Value(-100.0)},
          {"maxParticles", Value(10)}},
         1},
        {"an end size past the limit",
         {{"endSize", Value(1e6)}, {"endSizeVariance", Value(9.0)}, {"maxParticles", Value(1)}},
         1},
        {"many at the largest size", {{"startSize", Value(512.0)}, {"maxParticles", Value(65)}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleEffectDef d;
        EXPECT_EQ(linesLoggedBy([&] { d = ParticleEffectDef::fromValueMap(c.dict, "big.plist"); }),
                  c.lines);
        // A variance spreads both ways, so its sign is dropped: 500 with -100 can reach 600.
        const float start = d.startSize + std::fabs(d.startSizeVariance);
        const float end = d.endSize < 0 ? start : d.endSize + std::fabs(d.endSizeVariance);
        const float largest = std::max(start, end);
        EXPECT_LE(largest, kSize);
        // Worked out in double, because float holds every whole number only up to 16777216, about
        // the size of these areas.
        EXPECT_LE(double(d.maxParticles) * largest * largest, ParticleEffectDef::kMaxParticleArea);
        // A count cut to zero would meet both bounds above and yet draw nothing.
        EXPECT_GE(d.maxParticles, 1);
    }
}

// A definition names its picture; the name must stay inside the pack or the mount. Outside it,
// one line says so and the effect never asks for the file (it shows nothing, like a picture
// that did not load).
TEST_F(ParticleEffectDefTest, PicturesOutsideThePackAreRefusedWithOneLine) {
    struct Case {
        const char* name;
        bool refused;
    };
    // "sparks/../../x.png" goes down one folder and up two, so it ends outside.
    // "sparks/..star.png" only has a file name that starts with two dots, so a plain search for
    // ".." would refuse it wrongly.
    for (const Case& c :
         {Case{"/etc/passwd", true}, Case{"../../etc/passwd", true},
          Case{"/proc/self/environ", true}, Case{"sparks/../../x.png", true}, Case{"..", true},
          Case{"Particle_Star.png", false}, Case{"sparks/..star.png", false}}) {
        SCOPED_TRACE(c.name);
        ValueMap dict{{"maxParticles", Value(5)}, {"textureFileName", Value(c.name)}};
        ParticleEffectDef d;
        // The refusal is logged while the definition is read, before any emitter exists.
        EXPECT_EQ(linesLoggedBy([&] { d = ParticleEffectDef::fromValueMap(dict, "fx.plist"); }),
                  c.refused ? 1u : 0u);
        std::vector<std::string> asked;
        // The loader is called while the emitter is being built, so the names can be checked
        // without a single update.
        ParticleEmitter e(d, [&](const std::string& name) {
            asked.push_back(name);
            return nullptr;
        });
        EXPECT_EQ(asked.empty(), c.refused);
    }
}

TEST_F(ParticleEffectDefTest, UnreadableFileLogsOnceAndGivesAnEmptyEffect) {
    test::TempDir temp;
    // Cut off before its closing tags, whereas the next file is well formed but has an array at
    // its root where a dictionary is needed.
    temp.write("broken.plist", "<plist><dict><key>life</key>");
    temp.write("array.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    const std::string goodFile =
        temp.write("good.plist",
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                   "<key>maxParticles</key><integer>12</integer>"
                   "<key>textureFileName</key><string>spark.png</string></dict></plist>");

    for (const char* name : {"nowhere.plist", "broken.plist", "array.plist"}) {
        // The missing file keeps its bare name; the other two get their full path in the temporary
        // folder.
        std::string path = std::string(name) == "nowhere.plist" ? name : temp.file(name);
        ParticleEffectDef d;
        EXPECT_EQ(linesLoggedBy([&] { d = ParticleEffectDef::fromFile(path); }), 1u) << name;
        EXPECT_NE(Log::lines().back().find(name), std::string::npos) << Log::lines().back();
        // Unlike an empty map, which counts as loaded and gets 100 particles, a failed file is
        // marked not loaded and has room for none.
        EXPECT_FALSE(d.loaded);
        EXPECT_EQ(d.maxParticles, 0);
    }
    // A good file from the same folder shows that the failures above come from the files
    // themselves, and 12 differs from the default of 100.
    ParticleEffectDef good = ParticleEffectDef::fromFile(goodFile);
    EXPECT_TRUE(good.loaded);
    EXPECT_EQ(good.maxParticles, 12);
    EXPECT_EQ(good.textureFileName, "spark.png");
}

}  // namespace
}  // namespace engine
