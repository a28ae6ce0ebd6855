// The documented bounds of a particle definition as the reader leaves it
// (docs/particles.md), checked by the fuzz targets that read definitions.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/particles/ParticleEffectDef.h"

namespace fuzzcheck {

// True when every value of def is within what the reader promises.
inline bool withinDocumentedBounds(const engine::ParticleEffectDef& d) {
    using engine::ParticleEffectDef;
    // This pass has to come first: NaN compares false with everything, so the range checks below
    // would let it through.
    for (float v : {d.duration,
                    d.emissionRate,
                    d.life,
                    d.lifeVariance,
                    d.angle,
                    d.angleVariance,
                    d.speed,
                    d.speedVariance,
                    d.gravity.x,
                    d.gravity.y,
                    d.radialAcceleration,
                    d.radialAccelerationVariance,
                    d.tangentialAcceleration,
                    d.tangentialAccelerationVariance,
                    d.sourcePositionVariance.x,
                    d.sourcePositionVariance.y,
                    d.sourceRadius,
                    d.sourceRadiusVariance,
                    d.startSize,
                    d.startSizeVariance,
                    d.endSize,
                    d.endSizeVariance,
                    d.startSpin,
                    d.startSpinVariance,
                    d.endSpin,
                    d.endSpinVariance}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e9f) return false;
    }
    if (d.maxParticles < 0 || d.maxParticles > ParticleEffectDef::kMaxParticlesLimit) return false;
    if (d.life < 0 || d.emissionRate < 0 || d.startSize < 0) return false;
    // -1 is the one negative value accepted, and the exact comparison works because float
    // represents it exactly.
    if (d.duration < 0 && d.duration != -1.0f) return false;
    if (d.endSize < 0 && d.endSize != -1.0f) return false;
    // A variance may be negative, so its magnitude is added to get the largest size. A startSize
    // of 10 with a variance of -4 gives 14; an endSize of -1 then takes that same 14 as the end
    // size.
    const float start = d.startSize + std::fabs(d.startSizeVariance);
    const float end = d.endSize < 0 ? start : d.endSize + std::fabs(d.endSizeVariance);
    const float largest = std::max(start, end);
    if (largest > ParticleEffectDef::kMaxParticleSize) return false;
    // Sizes below 1 count as 1, so a crowd of tiny particles still uses up area: 500 particles of
    // size 0.5 count as 500, not 125. Being a double, side also keeps the product below out of int
    // arithmetic.
    const double side = std::max(1.0f, largest);
    // Zero or one particle is exempt from the area limit and held only to the size limit above.
    return d.maxParticles <= 1 ||
           d.maxParticles * side * side <= ParticleEffectDef::kMaxParticleArea;
}

}  // namespace fuzzcheck
