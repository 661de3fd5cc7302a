#include "IcuSupport.h"

#include <cmath>

namespace platform::detail {

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::optional<UDate> toUDate(Date date) {
    // ICU's own calendar limits are ±1.8e17 ms; staying inside them keeps its
    // field arithmetic away from overflow.
    constexpr double kLimitMillis = 1.8e17;
    double millis = date.timeIntervalSince1970() * 1000.0;
    if (!std::isfinite(millis) || std::fabs(millis) > kLimitMillis) return std::nullopt;
    return millis;
}

Date fromUDate(UDate millis) { return Date::fromUnix(millis / 1000.0); }

}  // namespace platform::detail
