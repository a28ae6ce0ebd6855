#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool parseReal(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return false;
    }
    if (s.empty()) return false;
    double real = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), real);
    if (end != s.data() + s.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves real alone here; the exponent's sign tells underflow from overflow.
        auto e = s.find_first_of("eE");
        bool underflow = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        real = underflow ? 0.0 : (s.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    } else if (ec != std::errc()) {
        return false;
    }
    out = real;
    return true;
}

}  // namespace engine
