// A small dynamically typed value: what property lists hold and what the
// key-value store keeps per key. Copying copies the whole tree; moving is cheap.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that anything walking a dictionary (dumps, the plist writer) is
// deterministic; std::less<> lets callers look keys up with a string_view.
using ValueMap = std::map<std::string, Value, std::less<>>;

class Value {
  public:
    enum class Type : std::uint8_t { Null, Bool, Int, Float, Double, String, Vector, Map };

    Value() noexcept = default;
    Value(bool v) noexcept;
    Value(int v) noexcept;
    Value(float v) noexcept;
    Value(double v) noexcept;
    Value(const char* v);  // nullptr makes an empty string
    Value(std::string_view v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    // True for Bool, Int, Float and Double.
    bool isNumber() const;
    // "null", "bool", "int", "float", "double", "string", "array", "dict".
    static const char* typeName(Type type);

    // Leaf conversions. Numbers convert to each other (a real read as int truncates
    // toward zero and saturates at the int range, NaN gives 0); numeric text such as
    // "512" or " 2.5 " converts like the number; any other text, a container or null
    // gives 0 / false. As bool: non-zero numbers, "true", "yes" and non-zero numeric
    // text are true.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // Text of a leaf: numbers in their shortest round-trip form, bools as
    // "true"/"false"; null and containers give "".
    std::string asString() const;

    // Containers; a value of another type answers an empty container that lives
    // for the whole process.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Pointers to the container, or nullptr when the value is not one. Valid
    // while this value is alive and unchanged.
    const ValueVector* getVector() const;
    const ValueMap* getMap() const;
    ValueVector* getVector();
    ValueMap* getMap();

    // Dictionary lookup: the entry under key, or nullptr when this is not a
    // dictionary or has no such key.
    const Value* find(std::string_view key) const;
    // Like find, but a missing entry answers a null value (process lifetime).
    const Value& operator[](std::string_view key) const;
    // Number of elements of an array or entries of a dictionary; 0 for leaves.
    std::size_t size() const;

    // Same type and same content. An int never equals a double of the same amount;
    // NaN equals NaN, so a value always equals its own copy.
    bool operator==(const Value& other) const;

  private:
    void destroy() noexcept;
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    // Takes other's scalar or its container pointer as it is (no deep copy).
    void copyScalarOrPointer(const Value& other) noexcept;

    Type type_ = Type::Null;
    union {
        bool b_;
        int i_;
        float f_;
        double d_ = 0.0;
        std::string* s_;
        ValueVector* v_;
        ValueMap* m_;
    };
};

}  // namespace engine
