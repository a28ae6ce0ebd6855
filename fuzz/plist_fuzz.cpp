// Property lists come from the pack and, on a phone, from a mounted archive:
// any bytes must parse to a value or to an empty result, never crash. What
// parses must survive our own writer: written out and read back it is the same
// value, and writing that again gives the same text (the writer loses nothing,
// and what it writes is what the reader reads). Particle definitions read from
// any dictionary stay within their documented bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/particles/ParticleEffectDef.h"
#include "fuzz/ParticleBounds.h"

namespace {

// NaN is never equal to itself; such a value is compared by its text alone.
bool holdsNaN(const engine::Value& v) {
    using T = engine::Value::Type;
    if (v.getType() == T::Double || v.getType() == T::Float) return std::isnan(v.asDouble());
    if (const auto* map = v.getMap())
        for (const auto& [key, item] : *map)
            if (holdsNaN(item)) return true;
    if (const auto* vec = v.getVector())
        for (const auto& item : *vec)
            if (holdsNaN(item)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::Value v = engine::parsePlist(bytes, "fuzz.plist");
    if (v.isNull()) return 0;
    if (const engine::ValueMap* map = v.getMap()) {
        engine::ParticleEffectDef def = engine::ParticleEffectDef::fromValueMap(*map, "fuzz.plist");
        if (!fuzzcheck::withinDocumentedBounds(def)) std::abort();
    }
    const std::string written = engine::plistToXml(v);
    engine::Value back = engine::parsePlist(written, "written.plist");
    if (back.isNull()) std::abort();  // our own writing does not read back
    if (!holdsNaN(v) && !(back == v)) std::abort();
    if (engine::plistToXml(back) != written) std::abort();
    engine::Log::clear();
    return 0;
}
