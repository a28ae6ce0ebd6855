/*
 * Stores one value in a variant and converts it on request. Numeric conversions meet in asDouble:
 * asInt and asFloat return their own type directly and otherwise narrow its result, while text
 * goes through parseNumber. Container access builds on getVector and getMap, which answer nullptr
 * for another type; their callers turn that into a shared empty container, a null value or a size
 * of 0. Copying, comparing and destroying recurse through nested values.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// The whole (trimmed) text as a number, or false. Whole numbers are read as integers first,
// so those past 2^53 keep the digits a long long holds.
bool parseNumber(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // parseReal drops a plus of its own, so without this test "++5" would pass as 5.
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return false;
    }
    long long whole = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
        out = static_cast<double>(whole);
        return true;
    }
    // Reached by text such as "2.5", where the integer read stops at the point, and by whole
    // numbers too large for a long long.
    return parseReal(s, out);
}

int saturatedInt(double d) {
    // NaN compares false with both limits below, so it would reach the cast without this test.
    if (std::isnan(d)) return 0;
    // Casting a double outside the int range is undefined in C++, so both ends are clamped first:
    // 3e9 gives 2147483647, while -2.7 reaches the cast and becomes -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

Value::Value(bool v) noexcept : data_(v) {}
Value::Value(int v) noexcept : data_(v) {}
Value::Value(float v) noexcept : data_(v) {}
Value::Value(double v) noexcept : data_(v) {}
Value::Value(const char* v) : data_(std::string(v ? v : "")) {}
Value::Value(std::string_view v) : data_(std::string(v)) {}
Value::Value(std::string v) : data_(std::move(v)) {}
Value::Value(ValueVector v) : data_(std::move(v)) {}
Value::Value(ValueMap v) : data_(std::move(v)) {}

Value::Value(Value&& other) noexcept : data_(std::move(other.data_)) {
    // A moved-from variant keeps its alternative, so without this the source would still report,
    // say, Type::Map instead of Null.
    other.data_ = std::monostate();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);  // copy first: other may live inside this value's tree
        data_ = std::move(copy.data_);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value taken(std::move(other));  // other may live inside this value's tree
        // Replacing data_ destroys the old tree, and with it other when it was nested there; by
        // now its content is held in taken.
        data_ = std::move(taken.data_);
    }
    return *this;
}

bool Value::isNumber() const {
    const Type type = getType();
    return type == Type::Bool || type == Type::Int || type == Type::Float || type == Type::Double;
}

const char* Value::typeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
        case Type::Vector:
            return "array";
        case Type::Map:
            return "dict";
    }
    return "null";
}

bool Value::asBool() const {
    if (const auto* s = std::get_if<std::string>(&data_)) {
        std::string_view text = trimBlanks(*s);
        // Only these four spellings count as words for true; "True" falls through to the number
        // test and gives false.
        if (text == "true" || text == "yes" || text == "TRUE" || text == "YES") return true;
        double d = 0;
        return parseNumber(text, d) && d != 0.0;
    }
    return isNumber() && asDouble() != 0.0;
}

int Value::asInt() const {
    if (const auto* i = std::get_if<int>(&data_)) return *i;
    return saturatedInt(asDouble());
}

float Value::asFloat() const {
    if (const auto* f = std::get_if<float>(&data_)) return *f;
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? 1.0 : 0.0;
            } else if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                double d = 0;
                return parseNumber(v, d) ? d : 0.0;
            } else {
                return 0.0;  // null and containers
            }
        },
        data_);
}

std::string Value::asString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int>) {
                return std::to_string(v);
            } else if constexpr (std::is_floating_point_v<T>) {
                // v keeps its own type here, so a float picks the float overload: 0.1f gives
                // "0.1", not the longer digits of its double value.
                return formatReal(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return {};  // null and containers
            }
        },
        data_);
}

const ValueVector& Value::asValueVector() const {
    // Allocated once and never freed, so the returned reference stays valid even while static
    // objects are being destroyed at exit.
    static const ValueVector* empty = new ValueVector;
    const ValueVector* v = getVector();
    return v ? *v : *empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap* empty = new ValueMap;
    const ValueMap* m = getMap();
    return m ? *m : *empty;
}

const ValueVector* Value::getVector() const {
    return std::get_if<ValueVector>(&data_);
}
const ValueMap* Value::getMap() const {
    return std::get_if<ValueMap>(&data_);
}
ValueVector* Value::getVector() {
    return std::get_if<ValueVector>(&data_);
}
ValueMap* Value::getMap() {
    return std::get_if<ValueMap>(&data_);
}

const Value* Value::find(std::string_view key) const {
    const ValueMap* m = getMap();
    if (!m) return nullptr;
    auto it = m->find(key);
    return it == m->end() ? nullptr : &it->second;
}

const Value& Value::operator[](std::string_view key) const {
    // A missing key or a non-dictionary answers this shared null, which can itself be indexed, so
    // v["a"]["b"] works when "a" is absent.
    static const Value* null = new Value;
    const Value* found = find(key);
    return found ? *found : *null;
}

std::size_t Value::size() const {
    if (const ValueVector* v = getVector()) return v->size();
    if (const ValueMap* m = getMap()) return m->size();
    return 0;
}

bool Value::operator==(const Value& other) const {
    // std::get below throws on a different alternative, so the types must match first. This is
    // also why Value(1) and Value(1.0) differ.
    if (data_.index() != other.data_.index()) return false;
    return std::visit(
        [&other](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            const T& w = std::get<T>(other.data_);
            if constexpr (std::is_floating_point_v<T>)
                return v == w || (std::isnan(v) && std::isnan(w));
            else
                return v == w;
        },
        data_);
}

}  // namespace engine
