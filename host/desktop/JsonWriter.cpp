/*
 * Builds JSON by appending to one string, with no tree in memory. Before a key, a value or an
 * opening bracket, separate() decides on a comma from a stack with one flag per open container and
 * from whether a key was just written. Strings pass through an escaper that also checks their
 * UTF-8. Nesting is not checked, so callers must pair begins with ends and give a key before each
 * value in an object.
 */
#include "host/desktop/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "engine/base/NumberText.h"

namespace spotdiff {

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or, when it is not one, minus the length
// of its longest start that could have begun one (at least 1): each such piece becomes one
// U+FFFD, as Unicode recommends.
int utf8Sequence(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    // C0 and C1 could only begin overlong forms of ASCII, so they fall to the -1 branch, as do
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return -1;
    }
    // For the bytes E2 82 followed by a quote, k = 2 fails and the result is -2: the two bytes
    // become one U+FFFD, and the quote is then read on its own and escaped.
    for (int k = 1; k < length; ++k) {
        if (i + k >= s.size()) return -k;
        unsigned char c = byte(i + k);
        if (k == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return -k;
    }
    return length;
}

}  // namespace

std::string jsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        int n = utf8Sequence(text, i);
        if (n < 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            i += static_cast<std::size_t>(-n);
            continue;
        }
        if (n > 1) {
            out.append(text.substr(i, static_cast<std::size_t>(n)));
            i += static_cast<std::size_t>(n);
            continue;
        }
        unsigned char ch = static_cast<unsigned char>(text[i++]);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20 || ch == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(ch));
                }
        }
    }
    out.push_back('"');
    return out;
}

// For {"a":1,"b":2} the brace pushes true, key a clears it without a comma, and value 1 only uses
// up afterKey_. Key b then finds false and writes the comma. At the top level the stack is empty,
// so no comma is written.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_.push_back(',');
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_.push_back('{');
    first_.push_back(true);
    return *this;
}

// Needs a matching begin, since pop_back on an empty stack is undefined. The parent's flag was
// cleared when this container opened, so whatever follows gets its comma.
JsonWriter& JsonWriter::endObject() {
    out_.push_back('}');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_.push_back('[');
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_.push_back(']');
    first_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += jsonEscape(name);
    out_.push_back(':');
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += jsonEscape(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(long long n) {
    separate();
    out_ += std::to_string(n);
    return *this;
}

// Kept apart from the double overload: widened to double, 0.1f is 0.10000000149011612. Infinity
// and NaN have no JSON number, so both overloads write null for them.
JsonWriter& JsonWriter::value(float f) {
    separate();
    if (!std::isfinite(f)) {
        out_ += "null";
        return *this;
    }
    out_ += engine::formatReal(f);
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    separate();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    out_ += engine::formatReal(d);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

// Only the comma is handled here; the text itself is not checked.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_ += json;
    return *this;
}

}  // namespace spotdiff
