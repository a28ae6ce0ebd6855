/*
 * Turns a property-list dictionary into a particle effect definition. It starts from the struct's
 * defaults and overwrites a field only when its key holds a usable value. The order of reading
 * matters: the emission rate is derived from the count and life before its own key is read, and
 * the drawing cost is bounded once sizes, count, life and rate are known. A file that can't be
 * read, or whose root is not a dictionary, gives a definition that emits nothing and is marked as
 * not loaded.
 */
#include "engine/particles/ParticleEffectDef.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

// Reads the keys of one dictionary, logging each bad value once with the
// effect's name so a broken definition is easy to fix.
class Reader {
  public:
    Reader(const ValueMap& dict, std::string_view source) : dict_(dict), source_(source) {}

    // Only writes the log line; keeping the old value is up to the caller, which returns without
    // touching its output.
    void warn(std::string_view key, std::string_view problem) const {
        std::string where = source_.empty() ? std::string("particle effect")
                                            : "particle effect \"" + source_ + "\"";
        Log::write(where + ": key \"" + std::string(key) + "\" " + std::string(problem) +
                   "; using the default");
    }

    // A line about the effect as a whole, not one key.
    void note(std::string_view what) const {
        std::string where = source_.empty() ? std::string("particle effect")
                                            : "particle effect \"" + source_ + "\"";
        Log::write(where + ": " + std::string(what));
    }

    bool has(std::string_view key) const { return dict_.find(key) != dict_.end(); }

    // A finite number, or numeric text (some tools write reals as strings).
    void real(std::string_view key, float& out) const {
        auto it = dict_.find(key);
        // A missing key is normal and stays silent; only a present but unusable value is logged.
        if (it == dict_.end()) return;
        const Value& v = it->second;
        double d = 0;
        if (v.isNumber()) {
            d = v.asDouble();
        } else if (v.getType() == Value::Type::String) {
            if (!parseReal(v.asString(), d)) {
                warn(key, "is not a number");
                return;
            }
        } else {
            warn(key, "is not a number");
            return;
        }
        // Keeps NaN and infinity out of the definition, where NaN would slip through later tests
        // such as v < lo or endSize < 0. Exactly 1e9 of either sign still passes.
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            warn(key, "is out of range");
            return;
        }
        out = static_cast<float>(d);
    }

    // Like real(), but a value below lo keeps the default.
    void realAtLeast(std::string_view key, float& out, float lo) const {
        // Starting from the current value means that when real() rejects the key, v still holds
        // the default and passes the test below, so one bad value gives one log line. With life at
        // 1 and a key of -2, v becomes -2, the warning is logged and life stays 1.
        float v = out;
        real(key, v);
        if (v < lo) {
            warn(key, "is negative");
            return;
        }
        out = v;
    }

    void boolean(std::string_view key, bool& out) const {
        auto it = dict_.find(key);
        if (it == dict_.end()) return;
        const Value& v = it->second;
        if (v.isNumber() || v.getType() == Value::Type::String) {
            out = v.asBool();
        } else {
            warn(key, "is not a boolean");
        }
    }

    void text(std::string_view key, std::string& out) const {
        auto it = dict_.find(key);
        if (it == dict_.end()) return;
        if (it->second.getType() != Value::Type::String) {
            warn(key, "is not a string");
            return;
        }
        out = it->second.asString();
    }

    // Reads four separate keys, such as startColorRed to startColorAlpha. Each channel falls back
    // on its own, so a definition may set just one of them. Values are not clamped to 0..1 here.
    void color(std::string_view prefix, Color4F& out) const {
        std::string p(prefix);
        real(p + "Red", out.r);
        real(p + "Green", out.g);
        real(p + "Blue", out.b);
        real(p + "Alpha", out.a);
    }

  private:
    // A reference, so the dictionary must outlive the Reader; the source name is copied.
    const ValueMap& dict_;
    std::string source_;
};

// Keeps a variance that would carry base past limit (either way round) at what fits.
void fitVariance(float base, float& variance, float limit) {
    // With base 500, variance -40 and limit 512, the room is 12 and the variance becomes -12: the
    // size shrinks, the sign stays. A base at or past the limit leaves no room and gives 0.
    const float room = std::max(0.0f, limit - base);
    if (std::fabs(variance) > room) variance = std::copysign(room, variance);
}

// What one effect may cost to draw: no particle larger than kMaxParticleSize, and the
// particles' largest squares together at most kMaxParticleArea. A hostile or mistyped
// definition is cut to that (one line each), never left to take seconds a frame.
void boundCost(ParticleEffectDef& d, const Reader& r) {
    const float limit = ParticleEffectDef::kMaxParticleSize;
    // Captures d by reference and is called again after the cuts, so the second call sees the
    // reduced sizes. Variances count by magnitude, since their sign doesn't change how far they
    // reach. A negative endSize means the particle keeps its start size, so it adds nothing of its
    // own.
    auto largest = [&] {
        float start = d.startSize + std::fabs(d.startSizeVariance);
        float end = d.endSize < 0 ? start : d.endSize + std::fabs(d.endSizeVariance);
        return std::max(start, end);
    };
    if (largest() > limit) {
        // The size is cut before its variance, because the room for the variance depends on the
        // final size. A size of 600 with variance 50 becomes 512 with variance 0.
        d.startSize = std::min(d.startSize, limit);
        fitVariance(d.startSize, d.startSizeVariance, limit);
        // A negative endSize is a marker, not a size, and must stay negative.
        if (d.endSize >= 0) {
            d.endSize = std::min(d.endSize, limit);
            fitVariance(d.endSize, d.endSizeVariance, limit);
        }
        r.note("a particle may grow larger than " + std::to_string(int(limit)) +
               " points; its sizes are cut to that");
    }
    // At least 1, so that an effect of size 0 doesn't divide by zero below.
    const double side = std::max(1.0f, largest());
    // Size 32 allows 16777216 / 1024 = 16384 particles, above kMaxParticlesLimit, so it is never
    // cut; size 512 allows only 64.
    const double most = std::floor(ParticleEffectDef::kMaxParticleArea / (side * side));
    if (d.maxParticles > most) {
        // Kept for the log line. For example, 1000 particles of size 512 with a life of 2 and a
        // rate of 500 become 64 particles, and the rate drops to 64 / 2 = 32. A rate already below
        // that is left alone.
        const int before = d.maxParticles;
        d.maxParticles = static_cast<int>(std::max(1.0, most));
        r.note("\"maxParticles\" " + std::to_string(before) + " of up to " +
               std::to_string(int(side)) + " points would cost too much to draw; cut to " +
               std::to_string(d.maxParticles));
        // The rate was read for the old count; keep the same share of it.
        d.emissionRate =
            std::min(d.emissionRate, d.life > 0 ? d.maxParticles / d.life : float(d.maxParticles));
    }
}

}  // namespace

ParticleEffectDef ParticleEffectDef::fromValueMap(const ValueMap& dict, std::string_view source) {
    ParticleEffectDef d;
    d.sourceName = std::string(source);
    Reader r(dict, source);

    r.real("duration", d.duration);
    if (d.duration < 0) d.duration = -1.0f;  // any negative duration means endless

    // Goes through a float because Reader yields floats; counts up to kMaxParticlesLimit are exact
    // in one. The cast back to int drops any fraction, so 12.9 gives 12.
    float maxParticles = static_cast<float>(d.maxParticles);
    r.realAtLeast("maxParticles", maxParticles, 0.0f);
    if (maxParticles > kMaxParticlesLimit) {
        r.warn("maxParticles", "is more than " + std::to_string(kMaxParticlesLimit));
        maxParticles = kMaxParticlesLimit;
    }
    d.maxParticles = static_cast<int>(maxParticles);

    // Life and maxParticles must be read before the rate is derived: 60 particles living 3 seconds
    // need 20 a second. A life of 0 would divide by zero, so the count itself serves as the rate.
    r.realAtLeast("life", d.life, 0.0f);
    r.real("lifeVariance", d.lifeVariance);
    // Enough particles per second to keep maxParticles alive at once.
    d.emissionRate = d.life > 0 ? d.maxParticles / d.life : static_cast<float>(d.maxParticles);
    // An explicit key replaces the derived rate; without one, or with a bad one, the derived rate
    // stands.
    r.realAtLeast("emissionRate", d.emissionRate, 0.0f);

    // From here to the source radius negative values are accepted as they are, since real() only
    // limits the magnitude.
    r.real("angle", d.angle);
    r.real("angleVariance", d.angleVariance);
    r.real("speed", d.speed);
    r.real("speedVariance", d.speedVariance);
    r.real("gravityX", d.gravity.x);
    r.real("gravityY", d.gravity.y);
    r.real("radialAcceleration", d.radialAcceleration);
    r.real("radialAccelerationVariance", d.radialAccelerationVariance);
    r.real("tangentialAcceleration", d.tangentialAcceleration);
    r.real("tangentialAccelerationVariance", d.tangentialAccelerationVariance);
    r.real("sourcePositionVarianceX", d.sourcePositionVariance.x);
    r.real("sourcePositionVarianceY", d.sourcePositionVariance.y);
    r.real("sourceRadius", d.sourceRadius);
    r.real("sourceRadiusVariance", d.sourceRadiusVariance);

    r.realAtLeast("startSize", d.startSize, 0.0f);
    r.real("startSizeVariance", d.startSizeVariance);
    // Read with real(), not realAtLeast(), because a negative end size has a meaning here. Zero is
    // an ordinary size: the particle shrinks to nothing.
    r.real("endSize", d.endSize);
    if (d.endSize < 0) d.endSize = -1.0f;  // keeps the start size
    r.real("endSizeVariance", d.endSizeVariance);
    r.real("startSpin", d.startSpin);
    r.real("startSpinVariance", d.startSpinVariance);
    r.real("endSpin", d.endSpin);
    r.real("endSpinVariance", d.endSpinVariance);

    r.color("startColor", d.startColor);
    r.color("startColorVariance", d.startColorVariance);
    r.color("endColor", d.endColor);
    r.color("endColorVariance", d.endColorVariance);

    r.text("textureFileName", d.textureFileName);
    if (!d.textureFileName.empty() && !FileUtils::isPackName(d.textureFileName))
        r.note("refusing textureFileName \"" + d.textureFileName +
               "\": it may name a picture inside the pack only; the effect shows nothing");
    r.boolean("blendAdditive", d.blendAdditive);

    // Must come after the sizes, life, count and rate have been read, as it weighs them against
    // each other and may lower the sizes, count and rate.
    boundCost(d, r);

    // Stays empty when the key is missing or not a string. That keeps the default Free without a
    // second warning after the one text() logs.
    std::string position;
    r.text("positionType", position);
    if (position == "relative") {
        d.positionType = ParticlePositionType::Relative;
    } else if (!position.empty() && position != "free") {
        r.warn("positionType", "is not \"free\" or \"relative\"");
    }
    return d;
}

ParticleEffectDef ParticleEffectDef::fromFile(std::string_view name) {
    // readPlist logs a missing or malformed file itself, naming it.
    Value root = readPlist(name);
    if (root.isNull()) return empty(name);
    // Points into root, which therefore has to stay alive until fromValueMap returns; the
    // definition keeps its own copies of the strings.
    const ValueMap* dict = root.getMap();
    if (!dict) {
        Log::write("particle effect \"" + std::string(name) +
                   "\": the root is not a dictionary; the effect shows nothing");
        return empty(name);
    }
    return fromValueMap(*dict, name);
}

ParticleEffectDef ParticleEffectDef::empty(std::string_view name) {
    ParticleEffectDef d;
    // Zero, not the default -1, which would mean emitting forever; with no particles and no rate
    // either, the effect is over at once. The other fields keep their defaults, so callers should
    // test loaded to tell this from a real definition.
    d.duration = 0.0f;
    d.maxParticles = 0;
    d.emissionRate = 0.0f;
    d.loaded = false;
    d.sourceName = std::string(name);
    return d;
}

}  // namespace engine
