// Reals to and from text as std::to_chars and std::from_chars do it (shortest round-trip text,
// no locale), also on standard libraries that lack the floating-point overloads: older libc++
// (a phone's NDK) has neither, libc++ 14 has to_chars but no from_chars. Where the library has
// them they are used; elsewhere our own road writes and reads the same bytes.
#pragma once

#include <charconv>
#include <concepts>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine {

// As std::to_chars(first, last, v) with no format: the shortest text that reads back as v,
// fixed or scientific, whichever is shorter ("0.1", "1e+30", "-0", "inf", "nan").
std::to_chars_result toChars(char* first, char* last, double v);
std::to_chars_result toChars(char* first, char* last, float v);

// As std::from_chars(first, last, v) in the general format: no blanks, no '+', no hex; "inf",
// "infinity" and "nan" in any case. Past the type's range: errc::result_out_of_range and v
// untouched.
std::from_chars_result fromChars(const char* first, const char* last, double& v);
std::from_chars_result fromChars(const char* first, const char* last, float& v);

// Integers are the library's everywhere; these let one call serve a number of any type.
template <std::integral I>
std::to_chars_result toChars(char* first, char* last, I v) {
    return std::to_chars(first, last, v);
}
template <std::integral I>
std::from_chars_result fromChars(const char* first, const char* last, I& v) {
    return std::from_chars(first, last, v);
}

// Our own roads, always built, so the tests hold them to the library's where both exist.
namespace ownreal {
std::to_chars_result toChars(char* first, char* last, double v);
std::to_chars_result toChars(char* first, char* last, float v);
std::from_chars_result fromChars(const char* first, const char* last, double& v);
std::from_chars_result fromChars(const char* first, const char* last, float& v);
}  // namespace ownreal

// std::bit_cast where the library has it.
template <typename To, typename From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

}  // namespace engine
