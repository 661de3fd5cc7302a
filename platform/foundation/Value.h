/*
 * Holds one property-list item in a std::variant. Its constructors map each C++ type to an
 * alternative, and its accessors return a view, or nothing when the type differs. Array and
 * Dictionary nest Values, so a whole property list is one Value tree.
 */
#pragma once

#include "Date.h"
#include "Number.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Declared ahead so that Array and Dictionary can name it before its definition.
class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;
using Data = std::vector<uint8_t>;

// A property-list style value: null, number (integer, real, Boolean), text,
// date, data, array or dictionary.
class Value {
public:
    // The order must match the variant's alternatives, since type() casts the variant index; Null
    // is index 0, the monostate.
    enum class Type { Null, Number, String, Date, Data, Array, Dictionary };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(Number n) : v_(n) {}
    Value(bool b) : v_(Number(b)) {}
    Value(int i) : v_(Number(i)) {}
    Value(long i) : v_(Number(i)) {}
    Value(long long i) : v_(Number(i)) {}
    Value(double d) : v_(Number(d)) {}
    Value(float f) : v_(Number(f)) {}
    Value(std::string s) : v_(std::move(s)) {}
    // Without this overload a string literal would convert to bool, a standard conversion
    // preferred over the user-defined one to std::string, and would become a Boolean number.
    Value(const char* s) : v_(std::string(s)) {}
    Value(Date d) : v_(d) {}
    Value(Data d) : v_(std::move(d)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }
    bool isData() const { return type() == Type::Data; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isBoolean() const { return isNumber() && std::get<Number>(v_).isBoolean(); }

    // Typed views: absent (nullptr / nullopt) when the value holds another type.
    std::optional<Number> number() const;
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    std::optional<Date> date() const;
    const Data* data() const { return std::get_if<Data>(&v_); }
    const Array* array() const { return std::get_if<Array>(&v_); }
    // The mutable views let a caller edit the nested container in place or move it out.
    Array* array() { return std::get_if<Array>(&v_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&v_); }
    Dictionary* dictionary() { return std::get_if<Dictionary>(&v_); }

    // Dictionary member, or nullptr when this is no dictionary or has no such key.
    const Value* find(const std::string& key) const;

    // Values are equal only when both hold the same alternative with equal contents, so a number
    // never equals a text.
    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, Number, std::string, Date, Data, Array, Dictionary> v_;
};

}  // namespace platform
