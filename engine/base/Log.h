// The engine's log: plain lines to standard error (on a phone, the system log), also kept in a
// bounded ring so that tools (the headless runner's dump, tests) can read them back, and handed
// to the host's sink when it set one.
// A line is printable and short whatever it was given: control bytes and broken
// UTF-8 become '?', and past kMaxLineBytes the rest is cut with a marker, so a
// hostile argument cannot fill memory or a terminal. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
  public:
    static constexpr std::size_t kMaxLineBytes = 400;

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

    // text as the log would keep it: printable, and at most kMaxLineBytes plus the marker
    // " [cut: N bytes]" (N: how long it was). Others echoing outside input use it too.
    static std::string printable(std::string_view text);

    // Tests and the headless runner can silence standard error (a phone's system log); the
    // ring still fills.
    static void setEchoToStderr(bool echo);

    // Every line, as kept, also goes here: `tag` as given ("" without one) and `message` the
    // printable rest. Called in the order lines are written, under the log's lock, so it must
    // be quick and must not write to the log itself. The log outlives every engine: a host
    // clears its sink (null) before what the sink uses goes.
    using Sink = std::function<void(std::string_view tag, std::string_view message)>;
    static void setSink(Sink sink);
};

}  // namespace engine
