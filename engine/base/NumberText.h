// Numbers read from and written as text the same way everywhere (values, property lists):
// locale-free, so "2.5" means the same whatever the host's locale says.
#pragma once

#include <string_view>

namespace engine {

// s without blanks (space, tab, newline, carriage return) at either end.
std::string_view trimBlanks(std::string_view s);

// The whole of text (blanks around it allowed) as a decimal real, or false. One leading '+' is
// allowed, not before another sign. Past a double's range the magnitude class is kept:
// an underflow reads as 0, an overflow as +-HUGE_VAL.
bool parseReal(std::string_view text, double& out);

}  // namespace engine
