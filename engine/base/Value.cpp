#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// The whole (trimmed) text as a number, or false. Whole numbers are read as integers first,
// so those past 2^53 keep the digits a long long holds.
bool parseNumber(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return false;
    }
    long long whole = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) {
        out = static_cast<double>(whole);
        return true;
    }
    return parseReal(s, out);
}

int saturatedInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

Value::Value(bool v) noexcept : type_(Type::Bool) {
    b_ = v;
}
Value::Value(int v) noexcept : type_(Type::Int) {
    i_ = v;
}
Value::Value(float v) noexcept : type_(Type::Float) {
    f_ = v;
}
Value::Value(double v) noexcept : type_(Type::Double) {
    d_ = v;
}
Value::Value(const char* v) : type_(Type::String) {
    s_ = new std::string(v ? v : "");
}
Value::Value(std::string_view v) : type_(Type::String) {
    s_ = new std::string(v);
}
Value::Value(std::string v) : type_(Type::String) {
    s_ = new std::string(std::move(v));
}
Value::Value(ValueVector v) : type_(Type::Vector) {
    v_ = new ValueVector(std::move(v));
}
Value::Value(ValueMap v) : type_(Type::Map) {
    m_ = new ValueMap(std::move(v));
}

Value::Value(const Value& other) {
    copyFrom(other);
}
Value::Value(Value&& other) noexcept {
    moveFrom(other);
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);  // copy first: other may live inside this value's tree
        destroy();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        Value taken(std::move(other));  // other may live inside this value's tree
        destroy();
        moveFrom(taken);
    }
    return *this;
}

Value::~Value() {
    destroy();
}

void Value::destroy() noexcept {
    switch (type_) {
        case Type::String:
            delete s_;
            break;
        case Type::Vector:
            delete v_;
            break;
        case Type::Map:
            delete m_;
            break;
        default:
            break;
    }
    type_ = Type::Null;
    d_ = 0.0;
}

void Value::copyFrom(const Value& other) {
    switch (other.type_) {
        case Type::String:
            s_ = new std::string(*other.s_);
            break;
        case Type::Vector:
            v_ = new ValueVector(*other.v_);
            break;
        case Type::Map:
            m_ = new ValueMap(*other.m_);
            break;
        default:
            copyScalarOrPointer(other);
            return;
    }
    type_ = other.type_;
}

void Value::copyScalarOrPointer(const Value& other) noexcept {
    switch (other.type_) {
        case Type::String:
            s_ = other.s_;
            break;
        case Type::Vector:
            v_ = other.v_;
            break;
        case Type::Map:
            m_ = other.m_;
            break;
        case Type::Bool:
            b_ = other.b_;
            break;
        case Type::Int:
            i_ = other.i_;
            break;
        case Type::Float:
            f_ = other.f_;
            break;
        case Type::Double:
            d_ = other.d_;
            break;
        case Type::Null:
            break;
    }
    type_ = other.type_;
}

void Value::moveFrom(Value& other) noexcept {
    copyScalarOrPointer(other);
    other.type_ = Type::Null;
    other.d_ = 0.0;
}

bool Value::isNumber() const {
    return type_ == Type::Bool || type_ == Type::Int || type_ == Type::Float ||
           type_ == Type::Double;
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
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Int:
            return i_ != 0;
        case Type::Float:
            return f_ != 0.0f;
        case Type::Double:
            return d_ != 0.0;
        case Type::String: {
            std::string_view s = trimBlanks(*s_);
            if (s == "true" || s == "yes" || s == "TRUE" || s == "YES") return true;
            double d = 0;
            return parseNumber(s, d) && d != 0.0;
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Int:
            return i_;
        case Type::Float:
            return saturatedInt(f_);
        case Type::Double:
            return saturatedInt(d_);
        case Type::String: {
            double d = 0;
            return parseNumber(*s_, d) ? saturatedInt(d) : 0;
        }
        default:
            return 0;
    }
}

float Value::asFloat() const {
    if (type_ == Type::Float) return f_;
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1.0 : 0.0;
        case Type::Int:
            return i_;
        case Type::Float:
            return f_;
        case Type::Double:
            return d_;
        case Type::String: {
            double d = 0;
            return parseNumber(*s_, d) ? d : 0.0;
        }
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? "true" : "false";
        case Type::Int:
            return std::to_string(i_);
        case Type::Float:
            return formatReal(f_);
        case Type::Double:
            return formatReal(d_);
        case Type::String:
            return *s_;
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector* empty = new ValueVector;
    return type_ == Type::Vector ? *v_ : *empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap* empty = new ValueMap;
    return type_ == Type::Map ? *m_ : *empty;
}

const ValueVector* Value::getVector() const {
    return type_ == Type::Vector ? v_ : nullptr;
}
const ValueMap* Value::getMap() const {
    return type_ == Type::Map ? m_ : nullptr;
}
ValueVector* Value::getVector() {
    return type_ == Type::Vector ? v_ : nullptr;
}
ValueMap* Value::getMap() {
    return type_ == Type::Map ? m_ : nullptr;
}

const Value* Value::find(std::string_view key) const {
    if (type_ != Type::Map) return nullptr;
    auto it = m_->find(key);
    return it == m_->end() ? nullptr : &it->second;
}

const Value& Value::operator[](std::string_view key) const {
    static const Value* null = new Value;
    const Value* found = find(key);
    return found ? *found : *null;
}

std::size_t Value::size() const {
    if (type_ == Type::Vector) return v_->size();
    if (type_ == Type::Map) return m_->size();
    return 0;
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return b_ == other.b_;
        case Type::Int:
            return i_ == other.i_;
        case Type::Float:
            return f_ == other.f_ || (std::isnan(f_) && std::isnan(other.f_));
        case Type::Double:
            return d_ == other.d_ || (std::isnan(d_) && std::isnan(other.d_));
        case Type::String:
            return *s_ == *other.s_;
        case Type::Vector:
            return *v_ == *other.v_;
        case Type::Map:
            return *m_ == *other.m_;
    }
    return false;
}

}  // namespace engine
