// Base64 (RFC 4648, standard alphabet, padded) for plist <data> and for store
// entries whose bytes are not valid XML text.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Base64 {
  public:
    static std::string encode(std::string_view bytes);
    // Decodes text, skipping ASCII white space. False on any other character that
    // is not in the alphabet, or on misplaced padding.
    static bool decode(std::string_view text, std::string& out);
};

}  // namespace engine
