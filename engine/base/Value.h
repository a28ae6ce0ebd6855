// A small dynamically typed value: what property lists hold and what the
// key-value store keeps per key. Copying copies the whole tree; moving is cheap.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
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

    Value(const Value& other) = default;
    // The value moved from is null afterwards.
    Value(Value&& other) noexcept;
    // Both assignments take a value from inside this one's own tree safely.
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }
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
    // The alternatives in the order of Type, so that the index is the type.
    std::variant<std::monostate, bool, int, float, double, std::string, ValueVector, ValueMap>
        data_;
};

}  // namespace engine
