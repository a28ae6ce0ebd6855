// Property lists come from the pack and, on a phone, from a mounted archive:
// any bytes must parse to a value or to an empty result, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/particles/ParticleEffectDef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::Value v = engine::parsePlist(bytes, "fuzz.plist");
    // The readers on top: particle definitions take any dictionary.
    if (const engine::ValueMap* map = v.getMap()) {
        engine::ParticleEffectDef def = engine::ParticleEffectDef::fromValueMap(*map, "fuzz.plist");
        (void)def;
    }
    (void)engine::plistToXml(v);
    engine::Log::clear();
    return 0;
}
