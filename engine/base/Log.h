// The engine's log: plain lines to standard error, also kept in a bounded
// ring so that tools (the headless runner's dump, tests) can read them back.
// Safe to call from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    // Writes one line; a non-empty tag is printed as "tag: message".
    static void write(std::string_view message, std::string_view tag = {});
    // printf-style convenience for call sites that format numbers; they are written in the C
    // locale (a '.' before the fraction) whatever the process's locale.
    static void format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Lines kept since start (or since clear), oldest first; at most capacity().
    static std::vector<std::string> lines();
    // Total lines written since start, including those dropped from the ring.
    static std::size_t count();
    static constexpr std::size_t capacity() { return 20000; }
    static void clear();

    // Tests and the headless runner can silence standard error; the ring still fills.
    static void setEchoToStderr(bool echo);
};

}  // namespace engine
