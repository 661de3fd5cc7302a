#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A number object: an integer, a real or a Boolean, converting on read as the
// phone's number objects do. Equality compares numeric values (1 == 1.0 == true).
class Number {
public:
    enum class Kind { Integer, Real, Boolean };

    constexpr Number() = default;
    constexpr Number(int value) : kind_(Kind::Integer), integer_(value) {}
    constexpr Number(long value) : kind_(Kind::Integer), integer_(value) {}
    constexpr Number(long long value) : kind_(Kind::Integer), integer_(value) {}
    constexpr Number(unsigned value) : kind_(Kind::Integer), integer_(value) {}
    constexpr Number(double value) : kind_(Kind::Real), real_(value) {}
    constexpr Number(float value) : kind_(Kind::Real), real_(value) {}
    constexpr Number(bool value) : kind_(Kind::Boolean), integer_(value ? 1 : 0) {}

    static constexpr Number boolean(bool value) { return Number(value); }
    // An integer; one beyond the signed 64-bit range keeps its exact value.
    static constexpr Number unsignedInteger(uint64_t value) {
        Number n(static_cast<long long>(value));
        n.unsigned_ = value > static_cast<uint64_t>(INT64_MAX);
        return n;
    }

    constexpr Kind kind() const { return kind_; }
    constexpr bool isInteger() const { return kind_ == Kind::Integer; }
    constexpr bool isReal() const { return kind_ == Kind::Real; }
    constexpr bool isBoolean() const { return kind_ == Kind::Boolean; }
    // An integer above 2^63 - 1, which only unsignedInteger() makes.
    constexpr bool isUnsignedBeyondSigned() const { return unsigned_; }
    constexpr uint64_t unsignedIntegerValue() const { return static_cast<uint64_t>(integer_); }

    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // Reals truncate toward zero; values outside the signed 64-bit range saturate and NaN reads 0.
    int64_t integerValue() const;
    int32_t intValue() const { return static_cast<int32_t>(integerValue()); }
    bool boolValue() const;
    // "3", "2.5", "0.1" (shortest text that reads back as the same double), "1" for YES.
    std::string stringValue() const;

    friend bool operator==(const Number& a, const Number& b);

private:
    Kind kind_ = Kind::Integer;
    int64_t integer_ = 0;  // the bits of the unsigned value when unsigned_
    double real_ = 0;
    bool unsigned_ = false;
};

}  // namespace platform
