#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> ring;
    std::size_t total = 0;
    bool echo = true;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging may happen during exit
    return *s;
}

}  // namespace

void Log::write(std::string_view message, std::string_view tag) {
    std::string line;
    if (!tag.empty()) {
        line.reserve(tag.size() + 2 + message.size());
        line.append(tag).append(": ");
    }
    line.append(message);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    s.ring.push_back(std::move(line));
    if (s.ring.size() > capacity()) s.ring.pop_front();
    ++s.total;
}

void Log::format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatCv(fmt, args);
    va_end(args);
    write(line);
}

std::vector<std::string> Log::lines() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

std::size_t Log::count() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.total;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
    s.total = 0;
}

void Log::setEchoToStderr(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
