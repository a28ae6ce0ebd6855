// A small streaming JSON writer for the runner's dumps. Numbers use the
// shortest text that reads back to the same value, so dumps are stable.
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
    // A ready-made JSON fragment, written as it is.
    JsonWriter& raw(std::string_view json);

    const std::string& str() const { return out_; }

  private:
    void separate();
    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written yet
    bool afterKey_ = false;
};

std::string jsonEscape(std::string_view text);

}  // namespace spotdiff
