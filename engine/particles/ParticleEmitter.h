// The particle simulation: births particles from a ParticleEffectDef, moves
// and ages them, and turns the living ones into textured quads. It knows
// nothing of the scene graph; the ParticleSystem node owns one and feeds it
// time, its position and its world transform.
//
// Spaces: the emitter's position is in its parent's space (the node keeps it
// equal to its own position). A particle's position is stored relative to the
// emitter's position at its birth; in Free mode it is drawn there, so it stays
// put when the emitter moves; in Relative mode it is drawn relative to where
// the emitter is now.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleEffectDef.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

struct Particle {
    Vec2 pos;          // relative to birthOrigin, design points
    Vec2 birthOrigin;  // emitter position when it was born
    Vec2 velocity;     // points per second
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    float age = 0;   // seconds since birth
    float life = 0;  // seconds it lives in all
    Color4F startColor, endColor;
    float startSize = 0, endSize = 0;
    float startSpin = 0, endSpin = 0;

    // How far through its life, 0..1.
    float progress() const { return life > 0 ? age / life : 1.0f; }
    Color4F color() const { return colorAt(progress()); }
    float size() const { return sizeAt(progress()); }
    float rotation() const { return rotationAt(progress()); }  // degrees, clockwise
    // The same at progress t (0..1), for callers that need several at once.
    Color4F colorAt(float t) const;
    float sizeAt(float t) const;
    float rotationAt(float t) const;
};

class ParticleEmitter {
  public:
    // Maps the definition's texture file name to a texture (the texture
    // cache); may return null, and then nothing is drawn.
    using TextureLoader = std::function<TexturePtr(const std::string& fileName)>;

    // Starts active at elapsed time 0. The loader is called once, here, when
    // the definition names a texture; without one, TextureCache::shared() loads it.
    explicit ParticleEmitter(ParticleEffectDef def, const TextureLoader& loader = {});

    // Advances dt seconds: emits, then moves and ages every particle. Uses
    // the engine's random source for every variance. Negative dt is ignored.
    void update(float dt);

    // Appends one quad per visible particle, oldest first. `transform` is the
    // emitter node's world transform (its scale scales particles too);
    // opacity 0..255 multiplies every particle's alpha. `parentToNode` is the
    // inverse of the node's own transform: it carries a free particle's birth
    // point, kept in the parent's space, into the node's scaled space.
    void appendQuads(DrawList& out, const AffineTransform& transform, uint8_t opacity,
                     const AffineTransform& parentToNode = AffineTransform::identity()) const;

    // Still emitting: false once the duration passed or stop() was called.
    bool isActive() const { return active_; }
    // Done for good: no longer emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // Stops emitting; living particles play out.
    void stop() { active_ = false; }
    // Back to the start: no particles, elapsed 0, emitting.
    void reset();

    // Position in the parent's space, design points.
    void setPosition(Vec2 position) { position_ = position; }
    Vec2 getPosition() const { return position_; }
    void setPositionType(ParticlePositionType type) { def_.positionType = type; }

    // Colours of particles born from now on; living ones keep theirs.
    void setStartColor(Color4F c) { def_.startColor = c; }
    void setStartColorVariance(Color4F c) { def_.startColorVariance = c; }
    void setEndColor(Color4F c) { def_.endColor = c; }
    void setEndColorVariance(Color4F c) { def_.endColorVariance = c; }

    // Replaces the texture; null draws nothing if the definition names a
    // picture, and plain squares of the particle colour if it names none.
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }
    const TexturePtr& getTexture() const { return texture_; }

    const ParticleEffectDef& def() const { return def_; }
    // Living particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // Seconds since start or reset.
    double elapsed() const { return elapsed_; }

  private:
    void emitOne();

    ParticleEffectDef def_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    Vec2 position_;
    // Accumulated in double so that a 1/60 s step meets a 1/60 s emission
    // interval exactly rather than every other frame.
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool active_ = true;
};

}  // namespace engine
