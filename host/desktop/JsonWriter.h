// A small streaming JSON writer for the runner's dumps. Numbers use the
// shortest text that reads back to the same value (engine/base/NumberText), so
// dumps are stable and ignore the process locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spotdiff {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // Inside an object: the next value's name.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(bool b);
    JsonWriter& value(int n) { return value(static_cast<long long>(n)); }
    JsonWriter& value(unsigned n) { return value(static_cast<long long>(n)); }
    JsonWriter& value(long n) { return value(static_cast<long long>(n)); }
    JsonWriter& value(unsigned long n) { return value(static_cast<long long>(n)); }
    JsonWriter& value(long long n);
    JsonWriter& value(float f);
    JsonWriter& value(double d);
    JsonWriter& null();
    // JSON text that a JsonWriter made (a part written ahead of its place), copied as it is.
    JsonWriter& raw(std::string_view json);

    const std::string& str() const { return out_; }

  private:
    void separate();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

// text as a JSON string, quotes included: quotes, backslashes and control characters escaped,
// and every piece that is not well-formed UTF-8 replaced by U+FFFD, so any bytes (a log line,
// a host argument) give valid JSON. Every string of the dump goes through here.
std::string jsonEscape(std::string_view text);

}  // namespace spotdiff
