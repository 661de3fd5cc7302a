/*
 * Reads and compares a Number whose `kind_` says whether `integer_` or `real_` holds the value.
 * Booleans are stored in `integer_`, and `unsigned_` marks `integer_` as the bits of a value above
 * INT64_MAX.
 */
#include "Number.h"

#include <charconv>
#include <cmath>

namespace platform {

double Number::doubleValue() const {
    if (unsigned_) return static_cast<double>(unsignedIntegerValue());
    return kind_ == Kind::Real ? real_ : static_cast<double>(integer_);
}

int64_t Number::integerValue() const {
    // An unsigned value beyond the signed range saturates to the largest signed value.
    if (unsigned_) return INT64_MAX;
    if (kind_ != Kind::Real) return integer_;
    if (std::isnan(real_)) return 0;
    // INT64_MAX rounds up to 2^63 as a double, so `>=` catches every real that cannot fit.
    if (real_ >= 9223372036854775807.0) return INT64_MAX;
    if (real_ <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(real_);
}

bool Number::boolValue() const {
    return kind_ == Kind::Real ? real_ != 0.0 : integer_ != 0;
}

std::string Number::stringValue() const {
    if (unsigned_) return std::to_string(unsignedIntegerValue());
    if (kind_ != Kind::Real) return std::to_string(integer_);
    if (std::isnan(real_)) return "nan";
    if (std::isinf(real_)) return real_ > 0 ? "inf" : "-inf";
    // A whole value below 1e15 prints without a fraction: 3.0 gives "3".
    if (real_ == std::trunc(real_) && std::fabs(real_) < 1e15) return std::to_string(static_cast<int64_t>(real_));
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, real_);
    return std::string(buffer, result.ptr);
}

bool operator==(const Number& a, const Number& b) {
    if (a.kind_ != Number::Kind::Real && b.kind_ != Number::Kind::Real)
        return a.integer_ == b.integer_ && a.unsigned_ == b.unsigned_;
    return a.doubleValue() == b.doubleValue();
}

}  // namespace platform
