#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float clamp01(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

uint8_t toByte(float v) {
    // Never negative after clamp01, so adding a half rounds to nearest.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}

// x spread uniformly over [x - v, x + v]. Always draws, so that the sequence
// of draws (and thus a seeded run) does not depend on which variances are 0.
float vary(float x, float v) {
    return x + v * Random::nextMinus1To1();
}

}  // namespace

Color4F Particle::colorAt(float t) const {
    return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
            lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
}

float Particle::sizeAt(float t) const {
    return lerp(startSize, endSize, t);
}

float Particle::rotationAt(float t) const {
    return lerp(startSpin, endSpin, t);
}

ParticleEmitter::ParticleEmitter(ParticleEffectDef def, const TextureLoader& loader)
    : def_(std::move(def)) {
    // A name out of the pack was refused (and said) when the definition was read.
    if (!def_.textureFileName.empty() && FileUtils::isPackName(def_.textureFileName)) {
        texture_ = loader ? loader(def_.textureFileName)
                          : TextureCache::shared().addImage(def_.textureFileName);
    }
    reset();
}

void ParticleEmitter::reset() {
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(std::max(def_.maxParticles, 0)));
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = def_.maxParticles > 0 && def_.emissionRate > 0 && def_.duration != 0;
}

void ParticleEmitter::emitOne() {
    const ParticleEffectDef& d = def_;
    Particle p;
    p.life = std::max(0.0f, vary(d.life, d.lifeVariance));
    p.pos = {vary(0, d.sourcePositionVariance.x), vary(0, d.sourcePositionVariance.y)};
    float angle = vary(d.angle, d.angleVariance) * kDegToRad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    float speed = vary(d.speed, d.speedVariance);
    p.pos += dir * vary(d.sourceRadius, d.sourceRadiusVariance);
    p.velocity = dir * speed;
    p.radialAcceleration = vary(d.radialAcceleration, d.radialAccelerationVariance);
    p.tangentialAcceleration = vary(d.tangentialAcceleration, d.tangentialAccelerationVariance);

    auto color = [](const Color4F& c, const Color4F& v) {
        Color4F out;
        out.r = clamp01(vary(c.r, v.r));
        out.g = clamp01(vary(c.g, v.g));
        out.b = clamp01(vary(c.b, v.b));
        out.a = clamp01(vary(c.a, v.a));
        return out;
    };
    p.startColor = color(d.startColor, d.startColorVariance);
    p.endColor = color(d.endColor, d.endColorVariance);

    p.startSize = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    float endSize = std::max(0.0f, vary(d.endSize, d.endSizeVariance));
    p.endSize = d.endSize < 0 ? p.startSize : endSize;
    p.startSpin = vary(d.startSpin, d.startSpinVariance);
    p.endSpin = vary(d.endSpin, d.endSpinVariance);
    p.birthOrigin = position_;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (!(dt > 0)) return;  // also refuses NaN
    const std::size_t cap = static_cast<std::size_t>(std::max(def_.maxParticles, 0));
    if (active_) {
        // Emit only for the part of this step that lies inside the duration.
        double emitDt = dt;
        if (def_.duration >= 0) emitDt = std::clamp(def_.duration - elapsed_, 0.0, emitDt);
        double interval = 1.0 / def_.emissionRate;
        if (particles_.size() < cap) emitCounter_ += emitDt;
        while (particles_.size() < cap && emitCounter_ >= interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full emitter does not save up births for a burst when room frees up.
        if (particles_.size() >= cap) emitCounter_ = 0;
    }
    elapsed_ += dt;
    if (def_.duration >= 0 && elapsed_ >= def_.duration) active_ = false;

    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        float length = p.pos.length();
        Vec2 radial = length > 0 ? p.pos / length : Vec2{};
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel =
            def_.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
}

void ParticleEmitter::appendQuads(DrawList& out, const AffineTransform& transform, uint8_t opacity,
                                  const AffineTransform& parentToNode) const {
    if (opacity == 0 || particles_.empty()) return;
    // A picture that was asked for but did not load shows nothing, like a sprite.
    if (!texture_ && !def_.textureFileName.empty()) return;
    Rect source;
    if (texture_) source = Rect(0, 0, float(texture_->width()), float(texture_->height()));
    BlendMode blend = def_.blendAdditive ? BlendMode::Additive : BlendMode::Normal;
    bool free = def_.positionType == ParticlePositionType::Free;
    // The emitter's move since a birth is in the parent's space; a scaled or turned node
    // must undo it in its own space, or the particle drifts by the scale.
    const Vec2 emitterInNode = free ? parentToNode.apply(position_) : Vec2{};

    for (const Particle& p : particles_) {
        const float t = p.progress();
        Color4F c = p.colorAt(t);
        // Both factors are never negative, so adding a half rounds to nearest.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        uint8_t alpha = static_cast<uint8_t>(clamp01(c.a) * opacity + 0.5f);
        float size = p.sizeAt(t);
        if (alpha == 0 || size <= 0) continue;
        Vec2 at = free ? p.pos + parentToNode.apply(p.birthOrigin) - emitterInNode : p.pos;
        // Spin is clockwise, like node rotation.
        float rad = -p.rotationAt(t) * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        float h = size * 0.5f;
        // translate(at) * rotate * translate(-h, -h): the quad turns about its centre.
        AffineTransform local{cs, sn, -sn, cs, at.x - cs * h + sn * h, at.y - sn * h - cs * h};
        DrawQuad q;
        q.texture = texture_;
        q.source = source;
        q.size = {size, size};
        q.transform = transform * local;
        q.color = {toByte(c.r), toByte(c.g), toByte(c.b), alpha};
        q.blend = blend;
        out.push_back(std::move(q));
    }
}

}  // namespace engine
