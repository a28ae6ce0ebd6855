// A particle definition comes from the pack or a mounted archive. Whatever it says,
// the reader must leave every value within its documented bounds (so no effect can
// cost more than a few frames), and a second of the effect must keep to them: never
// more particles alive than maxParticles, no particle larger than the size limit,
// every colour within 0..1 and every position finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Current.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/Plist.h"
#include "engine/particles/ParticleEmitter.h"
#include "fuzz/ParticleBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    // The random source is the one service an emitter uses; no whole engine is needed.
    static engine::Installed<engine::Random::State> random;
    engine::Value root = engine::parsePlist(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    const engine::ValueMap* dict = root.getMap();
    if (!dict) return 0;
    engine::ParticleEffectDef def = engine::ParticleEffectDef::fromValueMap(*dict, "fuzz.plist");
    if (!fuzzcheck::withinDocumentedBounds(def)) std::abort();

    def.textureFileName.clear();  // plain squares: the picture is the texture cache's business
    engine::Random::seed(1);
    engine::ParticleEmitter emitter(def);
    for (int frame = 0; frame < 60; ++frame) {
        emitter.update(1.0f / 60.0f);
        if (emitter.particleCount() > static_cast<std::size_t>(def.maxParticles)) std::abort();
    }
    for (const engine::Particle& p : emitter.particles()) {
        if (!std::isfinite(p.pos.x) || !std::isfinite(p.pos.y)) std::abort();
        const float sizes[] = {p.startSize, p.endSize, p.size()};
        for (float s : sizes)
            if (!(s >= 0 && s <= engine::ParticleEffectDef::kMaxParticleSize)) std::abort();
        for (const engine::Color4F& c : {p.startColor, p.endColor})
            for (float v : {c.r, c.g, c.b, c.a})
                if (!(v >= 0 && v <= 1)) std::abort();
    }
    engine::Log::clear();
    return 0;
}
