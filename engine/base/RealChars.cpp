#include "engine/base/RealChars.h"

// newlocale, uselocale (POSIX, so not in <clocale>): strtod and printf in the C locale on this
// thread only
#include <locale.h>  // NOLINT(modernize-deprecated-headers)

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

// Which of the library's floating-point overloads exist: libstdc++ 11 on has both (and says so);
// libc++ gained to_chars in 14 and has no from_chars there.
#if defined(__cpp_lib_to_chars)
#define SPOTDIFF_STD_REAL_TO_CHARS 1
#define SPOTDIFF_STD_REAL_FROM_CHARS 1
#elif defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000
#define SPOTDIFF_STD_REAL_TO_CHARS 1
#define SPOTDIFF_STD_REAL_FROM_CHARS 0
#else
#define SPOTDIFF_STD_REAL_TO_CHARS 0
#define SPOTDIFF_STD_REAL_FROM_CHARS 0
#endif

namespace engine {
namespace {

// The C locale on this thread for the scope's life: a JVM host sets the process locale from
// its environment, and a German one would make printf write "0,1" and strtod stop at the '.'.
class CLocaleScope {
  public:
    CLocaleScope() {
        // Made once and never freed: any thread may write a number at exit.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        previous_ = c ? uselocale(c) : nullptr;
    }
    ~CLocaleScope() {
        if (previous_) uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t previous_;
};

template <typename T>
T readC(const char* text) {
    CLocaleScope c;
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// A positive decimal as mantissa · 10^exponent, the mantissa with `digits` digits.
struct Decimal {
    uint64_t mantissa;
    int exponent;
    int digits;
};

template <typename T>
bool readsBackAs(Decimal d, T v) {
    char text[48];
    std::snprintf(text, sizeof text, "%" PRIu64 "e%d", d.mantissa, d.exponent);
    return readC<T>(text) == v;
}

uint64_t power10(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// v (finite, above 0) correctly rounded to p significant digits, by the C library's printf.
template <typename T>
Decimal roundedTo(T v, int p) {
    char text[48];
    {
        CLocaleScope c;
        std::snprintf(text, sizeof text, "%.*e", p - 1, double(v));
    }
    // "d.ddde+xx": the digits without the point, and the exponent.
    uint64_t mantissa = 0;
    const char* s = text;
    for (; *s && *s != 'e'; ++s) {
        if (*s >= '0' && *s <= '9') mantissa = mantissa * 10 + uint64_t(*s - '0');
    }
    return {mantissa, std::atoi(s + 1) - (p - 1), p};
}

// The fewest significant digits that read back as v (v finite and above 0) and, of those, the
// decimal nearest v: the correctly rounded one, or failing that its neighbour on v's other side
// (the two sides of v are not as wide at a power of two).
template <typename T>
Decimal shortestDecimal(T v) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    for (int p = 1; p < kMaxDigits; ++p) {
        const Decimal rounded = roundedTo(v, p);
        char text[48];
        std::snprintf(text, sizeof text, "%" PRIu64 "e%d", rounded.mantissa, rounded.exponent);
        const T read = readC<T>(text);
        if (read == v) return rounded;
        Decimal other = rounded;
        if (read > v) {
            if (other.mantissa == power10(p - 1)) {  // 1000 steps down to 9999 a place lower
                other.mantissa = power10(p) - 1;
                other.exponent -= 1;
            } else {
                other.mantissa -= 1;
            }
        } else if (++other.mantissa == power10(p)) {
            other.mantissa = power10(p - 1);
            other.exponent += 1;
        }
        if (readsBackAs(other, v)) return other;
    }
    return roundedTo(v, kMaxDigits);  // max_digits10 always reads back
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    text.copy(first, text.size());
    return {first + text.size(), std::errc()};
}

template <typename T>
std::to_chars_result ownToChars(char* first, char* last, T v) {
    std::string text = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return put(first, last, text + "nan");
    if (std::isinf(v)) return put(first, last, text + "inf");
    if (v == 0) return put(first, last, text + "0");
    const T magnitude = std::fabs(v);
    Decimal d = shortestDecimal(magnitude);
    std::string digits = std::to_string(d.mantissa);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        d.exponent += 1;
    }
    const int n = int(digits.size());
    const int e = d.exponent + n - 1;  // as in d.ddd · 10^e
    const int eDigits = std::abs(e) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + eDigits;
    const int fixedLength = e >= n - 1 ? e + 1 : (e >= 0 ? n + 1 : n + 1 - e);
    if (fixedLength <= scientificLength) {
        if (e >= n - 1) {
            // A whole number is written exactly, as the library does: 2^70 has all its digits.
            char whole[400];
            CLocaleScope c;
            std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
            text += whole;
        } else if (e >= 0) {
            digits.insert(std::size_t(e) + 1, 1, '.');
            text += digits;
        } else {
            text.append("0.").append(std::size_t(-e - 1), '0').append(digits);
        }
    } else {
        if (n > 1) digits.insert(1, 1, '.');
        text += digits;
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%0*d", e < 0 ? '-' : '+', eDigits,
                      std::abs(e));
        text += exponent;
    }
    return put(first, last, text);
}

bool startsWithNoCase(const char* s, const char* last, const char* word) {
    for (; *word; ++word, ++s) {
        if (s == last || (*s | 0x20) != *word) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <typename T>
std::from_chars_result ownFromChars(const char* first, const char* last, T& v) {
    const char* s = first;
    const bool negative = s != last && *s == '-';
    if (negative) ++s;
    if (startsWithNoCase(s, last, "inf")) {
        s += startsWithNoCase(s, last, "infinity") ? 8 : 3;
        v = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {s, std::errc()};
    }
    if (startsWithNoCase(s, last, "nan")) {
        s += 3;
        if (s != last && *s == '(') {
            const char* p = s + 1;
            while (p != last &&
                   (isDigit(*p) || ((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || *p == '_'))
                ++p;
            if (p != last && *p == ')') s = p + 1;
        }
        const T nan = std::numeric_limits<T>::quiet_NaN();
        v = negative ? -nan : nan;
        return {s, std::errc()};
    }
    bool anyDigit = false, nonZero = false;
    for (; s != last && isDigit(*s); ++s) {
        anyDigit = true;
        nonZero |= *s != '0';
    }
    if (s != last && *s == '.') {
        ++s;
        for (; s != last && isDigit(*s); ++s) {
            anyDigit = true;
            nonZero |= *s != '0';
        }
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    if (s != last && (*s == 'e' || *s == 'E')) {
        const char* p = s + 1;
        if (p != last && (*p == '+' || *p == '-')) ++p;
        if (p != last && isDigit(*p)) {
            while (p != last && isDigit(*p)) ++p;
            s = p;
        }
    }
    // Checked above to be only a sign, digits, a point and an exponent, so strtod reads
    // exactly this much.
    const std::string text(first, s);
    const T read = readC<T>(text.c_str());
    if (std::isinf(read) || (read == 0 && nonZero)) return {s, std::errc::result_out_of_range};
    v = read;
    return {s, std::errc()};
}

}  // namespace

namespace ownreal {
std::to_chars_result toChars(char* first, char* last, double v) {
    return ownToChars(first, last, v);
}
std::to_chars_result toChars(char* first, char* last, float v) {
    return ownToChars(first, last, v);
}
std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return ownFromChars(first, last, v);
}
std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return ownFromChars(first, last, v);
}
}  // namespace ownreal

#if SPOTDIFF_STD_REAL_TO_CHARS
std::to_chars_result toChars(char* first, char* last, double v) {
    return std::to_chars(first, last, v);
}
std::to_chars_result toChars(char* first, char* last, float v) {
    return std::to_chars(first, last, v);
}
#else
std::to_chars_result toChars(char* first, char* last, double v) {
    return ownToChars(first, last, v);
}
std::to_chars_result toChars(char* first, char* last, float v) {
    return ownToChars(first, last, v);
}
#endif

#if SPOTDIFF_STD_REAL_FROM_CHARS
std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return std::from_chars(first, last, v);
}
std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return std::from_chars(first, last, v);
}
#else
std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return ownFromChars(first, last, v);
}
std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return ownFromChars(first, last, v);
}
#endif

}  // namespace engine
