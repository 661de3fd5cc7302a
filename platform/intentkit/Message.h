#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Number.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class Object;

// An argument or the result of a message sent by name: a property-list value
// (null for nil and for an operation without a result) or an object.
using MessageValue = std::variant<Value, std::shared_ptr<Object>>;
using MessageArguments = std::vector<MessageValue>;

// An implementation reached by its message name. It answers nothing when the
// arguments are not of the types it takes.
using InstanceMethod = std::function<std::optional<MessageValue>(Object& receiver, const MessageArguments&)>;
using ClassMethod = std::function<std::optional<MessageValue>(const MessageArguments&)>;

// The conversions between the fields' C++ types and message values: integers
// and integer enumerations, reals, Booleans, texts, optional dates and arrays
// of numbers.
template <class T>
MessageValue toMessageValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, std::optional<Date>>) {
        return value ? Value(*value) : Value();
    } else if constexpr (std::is_same_v<T, std::vector<Number>>) {
        return Value(Array(value.begin(), value.end()));
    } else {
        return Value(value);
    }
}

template <class T>
std::optional<T> fromMessageValue(const MessageValue& argument) {
    const Value* value = std::get_if<Value>(&argument);
    if (!value) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        if (auto number = value->number()) return number->boolValue();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (auto number = value->number()) return static_cast<T>(number->integerValue());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto number = value->number()) return static_cast<T>(number->doubleValue());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* text = value->string()) return *text;
    } else if constexpr (std::is_same_v<T, std::optional<Date>>) {
        if (value->isNull()) return T{};
        if (auto date = value->date()) return T{*date};
    } else if constexpr (std::is_same_v<T, std::vector<Number>>) {
        const Array* array = value->array();
        if (!array) return std::nullopt;
        std::vector<Number> numbers;
        for (const Value& element : *array) {
            auto number = element.number();
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }
    return std::nullopt;
}

}  // namespace platform
