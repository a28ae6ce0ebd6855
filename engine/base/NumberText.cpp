#include "engine/base/NumberText.h"

#include "engine/base/RealChars.h"

// newlocale, uselocale (POSIX, so not in <clocale>): printf in the C locale on this thread only
#include <locale.h>  // NOLINT(modernize-deprecated-headers)

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Takes one leading '+', not before another sign; false when nothing is left.
bool dropPlus(std::string_view& s) {
    // std::from_chars takes a leading minus but no plus, so the plus is removed here. The second
    // test stops "+-5" from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return false;
    }
    return !s.empty();
}

template <typename T>
std::string shortest(T v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = toChars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool parseReal(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    if (!dropPlus(s)) return false;
    double real = 0;
    auto [end, ec] = fromChars(s.data(), s.data() + s.size(), real);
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

bool parseInteger(std::string_view text, long long& out) {
    std::string_view s = trimBlanks(text);
    if (!dropPlus(s)) return false;
    long long n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = n;
    return true;
}

std::string formatReal(double v) {
    return shortest(v);
}

std::string formatReal(float v) {
    return shortest(v);
}

std::string formatCv(const char* fmt, va_list args) {
    // Made once and never freed: any thread may log at exit.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t previous = cLocale ? uselocale(cLocale) : nullptr;
    char buf[1024];
    int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    if (previous) uselocale(previous);
    if (n < 0) return {};
    return std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

std::string formatC(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = formatCv(fmt, args);
    va_end(args);
    return text;
}

}  // namespace engine
