// A particle effect as its definition file describes it (docs/particles.md):
// plain numbers, every one with a default, so a definition that leaves keys
// out still makes a sensible effect.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

enum class ParticlePositionType {
    Free,      // particles stay where they were born when the emitter moves
    Relative,  // particles move along with the emitter
};

struct ParticleEffectDef {
    // Most particles a definition may ask for; more is clamped (and logged),
    // since a typo must not allocate gigabytes.
    static constexpr int kMaxParticlesLimit = 10000;
    // What one effect may cost to draw, whatever its file says: no particle larger than
    // kMaxParticleSize points across, and maxParticles times the largest particle's
    // square at most kMaxParticleArea square points (about twenty screens' worth, which
    // the most particles at the default size fit in). Past either, the sizes or the
    // count are cut with one log line.
    static constexpr float kMaxParticleSize = 512.0f;
    static constexpr double kMaxParticleArea = 16777216.0;  // 4096 x 4096

    float duration = -1.0f;  // seconds of emission; -1 emits forever
    int maxParticles = 100;
    float emissionRate = 100.0f;  // particles per second
    float life = 1.0f, lifeVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;  // degrees, 0 right, 90 up
    float speed = 100.0f, speedVariance = 0.0f;
    Vec2 gravity;  // points per second squared
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;
    Vec2 sourcePositionVariance;
    float sourceRadius = 0.0f, sourceRadiusVariance = 0.0f;
    float startSize = 32.0f, startSizeVariance = 0.0f;
    float endSize = -1.0f, endSizeVariance = 0.0f;     // -1 keeps the start size
    float startSpin = 0.0f, startSpinVariance = 0.0f;  // degrees, clockwise
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    std::string textureFileName;
    bool blendAdditive = false;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // False for the empty stand-in of a file that could not be read.
    bool loaded = true;
    // The file name it came from, for log lines; "" when built in code.
    std::string sourceName;

    // Reads the keys of docs/particles.md from dict; a missing key keeps its
    // default, a value of the wrong kind or out of range logs one line naming
    // the key and keeps the default. sourceName only appears in log lines.
    static ParticleEffectDef fromValueMap(const ValueMap& dict, std::string_view sourceName = {});

    // Loads the definition file found for name through the file search paths.
    // A missing or malformed file logs one line and gives an effect that emits
    // nothing and finishes at once (loaded == false), so a node that removes
    // itself when finished goes away instead of lingering invisibly.
    static ParticleEffectDef fromFile(std::string_view name);

    // The stand-in for an unreadable definition.
    static ParticleEffectDef empty(std::string_view sourceName);
};

}  // namespace engine
