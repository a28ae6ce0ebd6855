// The key-value store's file survives crashes and hand edits; a damaged one
// must be refused cleanly, and what parses must write back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ValueMap entries;
    std::string error;
    if (engine::KeyValueStore::deserialize(text, entries, error)) {
        std::string again = engine::KeyValueStore::serialize(entries);
        engine::ValueMap back;
        if (!engine::KeyValueStore::deserialize(again, back, error) || !(back == entries)) {
            std::abort();  // a store that cannot read its own writing would lose data
        }
    }
    engine::Log::clear();
    return 0;
}
