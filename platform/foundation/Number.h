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

    constexpr Kind kind() const { return kind_; }
    constexpr bool isInteger() const { return kind_ == Kind::Integer; }
    constexpr bool isReal() const { return kind_ == Kind::Real; }
    constexpr bool isBoolean() const { return kind_ == Kind::Boolean; }

    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // Reals truncate toward zero; values outside the 64-bit range saturate and NaN reads 0.
    int64_t integerValue() const;
    int32_t intValue() const { return static_cast<int32_t>(integerValue()); }
    bool boolValue() const;
    // "3", "2.5", "0.1" (shortest text that reads back as the same double), "1" for YES.
    std::string stringValue() const;

    friend bool operator==(const Number& a, const Number& b);

private:
    Kind kind_ = Kind::Integer;
    int64_t integer_ = 0;
    double real_ = 0;
};

}  // namespace platform
