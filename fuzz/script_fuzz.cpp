// The headless runner's scripts are typed by people: any text parses or is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    spotdiff::ScriptParseResult r = spotdiff::parseScript(text, "fuzz.script");
    if (!r.ok() && !r.commands.empty()) __builtin_trap();  // a refused script runs nothing
    return 0;
}
