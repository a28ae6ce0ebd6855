// The key-value store's file survives crashes and hand edits; a damaged one
// must be refused cleanly, and what parses must write back the same. The same
// bytes are also read as entries the game could set (any key, any string, any
// number, escapes and bytes XML cannot carry among them): written and read back
// they must come out equal, or a restart would lose or change a setting.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"

namespace {

void roundTrip(const engine::ValueMap& entries) {
    std::string error;
    engine::ValueMap back;
    if (!engine::KeyValueStore::deserialize(engine::KeyValueStore::serialize(entries), back,
                                            error) ||
        !(back == entries)) {
        std::abort();  // a store that cannot read its own writing would lose data
    }
}

// Entries from raw bytes: a type byte, a key length byte, the key, then the value
// (a length byte and the bytes for a string, else the next bytes of the number).
engine::ValueMap entriesFrom(std::string_view in) {
    engine::ValueMap out;
    std::size_t i = 0;
    auto take = [&](std::size_t n) {
        std::string_view part = in.substr(std::min(i, in.size()), n);
        i += n;
        return part;
    };
    while (i + 2 <= in.size()) {
        const unsigned type = static_cast<unsigned char>(in[i++]) % 5;
        std::string key(take(static_cast<unsigned char>(in[i++]) % 48));
        if (i > in.size()) break;
        auto number = [&](auto zero) {
            std::string_view raw = take(sizeof zero);
            std::memcpy(&zero, raw.data(), std::min(raw.size(), sizeof zero));
            return zero;
        };
        engine::Value value;
        switch (type) {
            case 0:
                value = engine::Value(number(std::uint8_t{}) % 2 == 1);
                break;
            case 1:
                value = engine::Value(number(std::int32_t{}));
                break;
            case 2: {
                float f = number(0.0f);
                if (std::isnan(f)) f = 0;  // NaN never equals itself; the game sets no NaN
                value = engine::Value(f);
                break;
            }
            case 3: {
                double d = number(0.0);
                if (std::isnan(d)) d = 0;
                value = engine::Value(d);
                break;
            }
            default: {
                std::size_t n = i < in.size() ? static_cast<unsigned char>(in[i++]) : 0;
                value = engine::Value(std::string(take(n)));
            }
        }
        out.insert_or_assign(std::move(key), std::move(value));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ValueMap entries;
    std::string error;
    if (engine::KeyValueStore::deserialize(text, entries, error)) roundTrip(entries);
    roundTrip(entriesFrom(text));
    engine::Log::clear();
    return 0;
}
