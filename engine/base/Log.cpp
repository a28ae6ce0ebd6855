#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/base/NumberText.h"

#ifdef __ANDROID__
#include <android/log.h>  // a phone's standard error goes nowhere: lines go to its system log
#endif

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<std::string> ring;
    std::size_t total = 0;
    bool echo = true;
    Log::Sink sink;
};

// line is "tag: message" (or the message alone); tag is its printable tag, "" without one.
void echo(const std::string& line, std::string_view tag) {
#ifdef __ANDROID__
    const std::string tagText(tag.empty() ? std::string_view("spotdiff") : tag);
    const std::size_t messageStart = tag.empty() ? 0 : tag.size() + 2;
    __android_log_write(ANDROID_LOG_INFO, tagText.c_str(), line.c_str() + messageStart);
#else
    (void)tag;
    std::fprintf(stderr, "%s\n", line.c_str());
#endif
}

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: logging may happen during exit
    return *s;
}

// Length of the valid UTF-8 sequence at the start of s, 0 when it is not one.
std::size_t utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = b(0);
    std::size_t len = b0 < 0x80                  ? 1
                      : b0 >= 0xC2 && b0 <= 0xDF ? 2
                      : (b0 & 0xF0) == 0xE0      ? 3
                      : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                 : 0;
    if (len == 0 || len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    if (len == 3) {
        const unsigned cp = ((b0 & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;  // overlong, surrogate
    }
    if (len == 4 && ((b0 == 0xF0 && b(1) < 0x90) || (b0 == 0xF4 && b(1) > 0x8F))) return 0;
    return len;
}

// Appends the printable form of text while out stays within kMaxLineBytes; returns how
// many bytes of text it took (a character is never split by the cut).
std::size_t appendPrintable(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && out.size() < Log::kMaxLineBytes) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t len = utf8Length(text.substr(i));
        if (c < 0x20 || c == 0x7F || len == 0) {
            out += c == '\t' ? ' ' : '?';
            i += 1;
        } else if (out.size() + len > Log::kMaxLineBytes) {
            break;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return i;
}

std::string cutMarker(std::size_t total) {
    return " [cut: " + std::to_string(total) + " bytes]";
}

}  // namespace

std::string Log::printable(std::string_view text) {
    std::string out;
    if (appendPrintable(out, text) < text.size()) out += cutMarker(text.size());
    return out;
}

void Log::write(std::string_view message, std::string_view tag) {
    // Only what can show is copied: a 1 MB message costs a few hundred bytes here.
    std::string line;
    line.reserve(std::min(tag.size() + 2 + message.size(), kMaxLineBytes));
    bool cut = false;
    if (!tag.empty()) {
        cut = appendPrintable(line, tag) < tag.size();
        if (!cut) line.append(": ");
    }
    // A tag too long to keep whole is part of the message.
    const std::size_t tagLength = tag.empty() || cut ? 0 : line.size() - 2;
    if (!cut) cut = appendPrintable(line, message) < message.size();
    if (cut) line += cutMarker((tag.empty() ? 0 : tag.size() + 2) + message.size());
    const std::string_view kept(line);
    const std::string_view keptTag = kept.substr(0, tagLength);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo) echo(line, keptTag);
    if (s.sink) s.sink(keptTag, kept.substr(tagLength ? tagLength + 2 : 0));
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

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace engine
