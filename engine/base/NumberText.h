// Numbers read from and written as text the same way everywhere (scripts, options, values,
// property lists, particle definitions, host call arguments, the log, the dump): locale-free,
// so "2.5" means the same whatever the host's locale says. A JVM host sets the process locale
// from its environment, so the C library's strtod and printf("%g") would read and write
// "2,5" under a German one.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace engine {

// s without blanks (space, tab, newline, carriage return) at either end.
std::string_view trimBlanks(std::string_view s);

// The whole of text (blanks around it allowed) as a decimal real, or false. One leading '+' is
// allowed, not before another sign. Past a double's range the magnitude class is kept:
// an underflow reads as 0, an overflow as +-HUGE_VAL.
bool parseReal(std::string_view text, double& out);

// The whole of text (blanks around it allowed) as a decimal integer with an optional sign, or
// false, also when it lies outside a long long.
bool parseInteger(std::string_view text, long long& out);

// The shortest decimal text that reads back as the same value ("0.1", "1e+30"); "nan", "inf"
// and "-inf" for the values that have no digits.
std::string formatReal(double v);
std::string formatReal(float v);

// printf-style text (at most 1023 bytes; longer output is cut) formatted in the C locale, so
// %f, %g and %e always write a '.'.
std::string formatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string formatCv(const char* fmt, va_list args);

}  // namespace engine
