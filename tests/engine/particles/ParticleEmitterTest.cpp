#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Current.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The services these tests reach, for the whole program (no engine is built here).
Installed<Random::State> randomState;
Installed<TextureCache> textures;

constexpr float kFrame = 1.0f / 60.0f;

// A definition with a spread on everything, so that every random draw matters.
ParticleEffectDef busyDef() {
    ParticleEffectDef d;
    d.maxParticles = 50;
    d.emissionRate = 80;
    d.life = 1.0f;
    d.lifeVariance = 0.4f;
    d.angleVariance = 180;
    d.speedVariance = 40;
    d.gravity = {10, -30};
    d.radialAcceleration = 5;
    d.radialAccelerationVariance = 20;
    d.tangentialAcceleration = -4;
    d.tangentialAccelerationVariance = 30;
    d.sourcePositionVariance = {12, 6};
    d.sourceRadius = 3;
    d.sourceRadiusVariance = 2;
    d.startSizeVariance = 8;
    d.endSize = 4;
    d.endSizeVariance = 2;
    d.startSpinVariance = 90;
    d.endSpin = 360;
    d.startColorVariance = {0.2f, 0.2f, 0.2f, 0};
    d.endColorVariance = {0.1f, 0.1f, 0.1f, 0.1f};
    return d;
}

void run(ParticleEmitter& e, int frames) {
    for (int i = 0; i < frames; ++i) e.update(kFrame);
}

std::vector<Particle> simulate(uint32_t seed) {
    Random::seed(seed);
    ParticleEmitter e(busyDef());
    run(e, 45);
    e.setPosition({40, -20});
    run(e, 45);
    return e.particles();
}

bool sameBits(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every field is a float, so comparing the bytes compares them exactly.
        if (std::memcmp(&a[i], &b[i], sizeof(Particle)) != 0) return false;
    }
    return true;
}

TEST(ParticleEmitter, SameSeedRepeatsExactly) {
    std::vector<Particle> first = simulate(1234);
    ASSERT_GT(first.size(), 10u);
    EXPECT_TRUE(sameBits(first, simulate(1234)));
    EXPECT_FALSE(sameBits(first, simulate(1235)));
}

TEST(ParticleEmitter, NeverHoldsMoreThanMaxParticles) {
    ParticleEffectDef d;
    d.maxParticles = 25;
    d.emissionRate = 1000;
    d.life = 2.0f;
    d.lifeVariance = 1.5f;
    ParticleEmitter e(d);
    std::size_t most = 0;
    for (int i = 0; i < 300; ++i) {
        e.update(i % 7 == 0 ? 0.5f : kFrame);  // an occasional long frame
        ASSERT_LE(e.particleCount(), 25u) << "frame " << i;
        most = std::max(most, e.particleCount());
    }
    EXPECT_EQ(most, 25u);
}

TEST(ParticleEmitter, FiniteEffectFinishesAfterDurationPlusLongestLife) {
    Random::seed(7);
    ParticleEffectDef d = busyDef();
    d.duration = 0.5f;  // longest life: 1.0 + 0.4
    ParticleEmitter e(d);
    int frame = 0;
    while (!e.isFinished() && frame < 600) {
        e.update(kFrame);
        ++frame;
        bool inside = frame * kFrame<0.5f - 1e-4f, after = frame * kFrame> 0.5f + 1e-4f;
        if (inside || after) {
            ASSERT_EQ(e.isActive(), inside) << frame;
        }
    }
    float finishedAt = frame * kFrame;
    EXPECT_LE(finishedAt, 0.5f + 1.4f + kFrame);
    EXPECT_GT(finishedAt, 0.5f + 0.6f);  // the shortest life, for the last born
    EXPECT_EQ(e.particleCount(), 0u);

    // It starts over after reset, with the same duration.
    e.reset();
    EXPECT_TRUE(e.isActive());
    run(e, 10);
    EXPECT_GT(e.particleCount(), 0u);
}

TEST(ParticleEmitter, EndlessEffectRunsUntilStopped) {
    ParticleEmitter e(busyDef());
    run(e, 600);
    EXPECT_TRUE(e.isActive());
    EXPECT_FALSE(e.isFinished());
    e.stop();
    std::size_t alive = e.particleCount();
    run(e, 1);
    EXPECT_LE(e.particleCount(), alive);  // no births after stop
    run(e, 84);                           // 1.4 s: the longest life
    EXPECT_TRUE(e.isFinished());
}

TEST(ParticleEmitter, AnUnreadableDefinitionIsFinishedAtOnce) {
    ParticleEmitter e(ParticleEffectDef::empty("gone.plist"));
    EXPECT_TRUE(e.isFinished());
    run(e, 5);
    EXPECT_EQ(e.particleCount(), 0u);
    DrawList out;
    e.appendQuads(out, AffineTransform::identity(), 255);
    EXPECT_TRUE(out.empty());
}

// One particle per emitter, born on the first frame, with no spread.
ParticleEffectDef singleDef() {
    ParticleEffectDef d;
    d.maxParticles = 1;
    d.emissionRate = 60;
    d.life = 1.0f;
    d.speed = 0;
    return d;
}

TEST(ParticleEmitter, ColoursSizesAndSpinRunFromStartToEnd) {
    ParticleEffectDef d = singleDef();
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0.5f, 1, 0.5f};
    d.startSize = 10;
    d.endSize = 30;
    d.startSpin = 0;
    d.endSpin = 180;
    ParticleEmitter e(d);
    e.update(kFrame);
    ASSERT_EQ(e.particleCount(), 1u);
    e.update(0.5f - kFrame);  // the particle is now half-way through its life
    const Particle& p = e.particles().at(0);
    EXPECT_NEAR(p.progress(), 0.5f, 1e-5);
    Color4F mid = p.color();
    EXPECT_NEAR(mid.r, 0.5f, 1e-5);
    EXPECT_NEAR(mid.g, 0.25f, 1e-5);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5);
    EXPECT_NEAR(mid.a, 0.75f, 1e-5);
    EXPECT_NEAR(p.size(), 20.0f, 1e-4);
    EXPECT_NEAR(p.rotation(), 90.0f, 1e-3);

    e.update(0.49f);
    Color4F late = e.particles().at(0).color();
    EXPECT_NEAR(late.r, 0.0f, 0.011f);
    EXPECT_NEAR(late.b, 1.0f, 0.011f);
    EXPECT_NEAR(late.a, 0.5f, 0.006f);

    // What is drawn carries the colour, with the opacity multiplied into alpha.
    DrawList out;
    e.appendQuads(out, AffineTransform::identity(), 128);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].color.b, 255, 3);
    EXPECT_NEAR(out[0].color.a, 64, 1);

    // Colours set after loading apply to particles born from then on.
    e.setStartColor({0, 1, 0, 1});
    e.setEndColor({0, 1, 0, 1});
    e.update(0.02f);   // the old particle dies
    e.update(kFrame);  // and a new one is born into its place
    ASSERT_EQ(e.particleCount(), 1u);
    EXPECT_EQ(e.particles()[0].color(), (Color4F{0, 1, 0, 1}));
}

TEST(ParticleEmitter, MotionFollowsSpeedGravityAndAccelerations) {
    ParticleEffectDef d = singleDef();
    d.life = 10;
    d.angle = 0;
    d.speed = 100;
    d.gravity = {0, -100};
    ParticleEmitter e(d);
    run(e, 60);  // one second after birth
    Vec2 p = e.particles().at(0).pos;
    EXPECT_NEAR(p.x, 100.0f, 0.5f);
    EXPECT_NEAR(p.y, -50.0f, 1.5f);  // y = -g t^2 / 2, give or take the step

    // Radial acceleration pushes outwards and tangential turns anticlockwise.
    d.gravity = {};
    d.speed = 0;
    d.sourceRadius = 10;  // born 10 points right of the emitter
    d.radialAcceleration = 50;
    ParticleEmitter out(d);
    run(out, 30);
    EXPECT_GT(out.particles().at(0).pos.x, 10.0f);
    EXPECT_NEAR(out.particles().at(0).pos.y, 0.0f, 1e-4);
    d.radialAcceleration = 0;
    d.tangentialAcceleration = 50;
    ParticleEmitter around(d);
    run(around, 30);
    EXPECT_GT(around.particles().at(0).pos.y, 0.0f);
}

TEST(ParticleEmitter, FreeParticlesStayWhereTheyWereBornRelativeOnesFollow) {
    // The game scales every effect to the screen; a scaled one must not drift when it moves.
    struct Case {
        ParticlePositionType type;
        float scale;
        Vec2 want;
    };
    const Case cases[] = {{ParticlePositionType::Free, 1, {100, 50}},
                          {ParticlePositionType::Relative, 1, {300, 80}},
                          {ParticlePositionType::Free, 2, {100, 50}},
                          {ParticlePositionType::Relative, 2, {300, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at scale " << c.scale);
        ParticleEffectDef d = singleDef();
        d.positionType = c.type;
        d.startSize = 2;
        ParticleEmitter e(d);
        e.setPosition({100, 50});
        e.update(kFrame);
        e.setPosition({300, 80});
        // The node's own transform puts its origin at its position, as a node's would.
        const AffineTransform node =
            AffineTransform::translation(300, 80) * AffineTransform::scale(c.scale, c.scale);
        DrawList out;
        e.appendQuads(out, node, 255, node.inverted());
        ASSERT_EQ(out.size(), 1u);
        Vec2 centre = out[0].transform.apply({1, 1});
        EXPECT_NEAR(centre.x, c.want.x, 1e-3);
        EXPECT_NEAR(centre.y, c.want.y, 1e-3);
    }
}

TEST(ParticleEmitter, QuadsCarryTextureBlendSizeAndSpin) {
    auto texture = std::make_shared<Texture>(4, 2, std::vector<uint32_t>(8, 0xFFFFFFFFu), "spark");
    std::vector<std::string> asked;
    ParticleEffectDef d = singleDef();
    d.textureFileName = "spark.png";
    d.blendAdditive = true;
    d.startSize = 8;
    d.startSpin = d.endSpin = 90;  // a quarter turn clockwise
    ParticleEmitter e(d, [&](const std::string& name) {
        asked.push_back(name);
        return texture;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"spark.png"});
    e.update(kFrame);

    DrawList out;
    e.appendQuads(out, AffineTransform::scale(2, 2), 255);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].texture, texture);
    EXPECT_EQ(out[0].source, Rect(0, 0, 4, 2));
    EXPECT_EQ(out[0].size, Size(8, 8));
    EXPECT_EQ(out[0].blend, BlendMode::Additive);
    // The quad's right edge midpoint ends up below the centre after a clockwise turn,
    // and the node's scale doubles every distance.
    Vec2 centre = out[0].transform.apply({4, 4});
    Vec2 rightMid = out[0].transform.apply({8, 4});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_NEAR(rightMid.x, 0, 1e-4);
    EXPECT_NEAR(rightMid.y, -8, 1e-4);

    // Nothing shows at opacity 0, or when the named picture did not load.
    out.clear();
    e.appendQuads(out, AffineTransform::identity(), 0);
    EXPECT_TRUE(out.empty());
    e.setTexture(nullptr);
    e.appendQuads(out, AffineTransform::identity(), 255);
    EXPECT_TRUE(out.empty());

    // Without a loader the shared texture cache is asked; a missing picture draws nothing.
    ParticleEffectDef missing = singleDef();
    missing.textureFileName = "no-such-particle.png";
    ParticleEmitter lost(missing);
    lost.update(kFrame);
    EXPECT_EQ(lost.getTexture(), nullptr);
    lost.appendQuads(out, AffineTransform::identity(), 255);
    EXPECT_TRUE(out.empty());

    // A definition that names no picture draws plain squares of the particle colour.
    ParticleEmitter plain(singleDef());
    plain.update(kFrame);
    plain.appendQuads(out, AffineTransform::identity(), 255);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].texture, nullptr);
    EXPECT_EQ(out[0].blend, BlendMode::Normal);
}

}  // namespace
}  // namespace engine
