/*
 * Formats and parses numbers through a single shared formatter whose digit settings each rounding
 * call overwrites and leaves in place for later calls. Every method returns nothing once the
 * formatter has been set to null.
 */
#include "store/Rounding.h"

namespace vimo {

Rounding::Rounding() : formatter_(std::make_shared<platform::NumberFormatter>()) {
    formatter_->setMaximumFractionDigits(1);
    formatter_->setMinimumIntegerDigits(1);
    formatter_->setDecimalSeparator(".");
}

std::optional<std::string> Rounding::round(const platform::Number& number) {
    return roundWithIntMinDigits(number, 1);
}

std::optional<std::string> Rounding::roundTwoDigit(const platform::Number& number) {
    return roundWithIntMinDigits(number, 2);
}

std::optional<std::string> Rounding::roundInt(const platform::Number& number) {
    return roundWithFractionMaxDigits(number, 0);
}

std::optional<std::string> Rounding::roundWithIntMinDigits(const platform::Number& number,
                                                           int32_t withIntMinDigits) {
    if (!formatter_) return std::nullopt;
    // The setting stays: after a call with 2, stringFromNumber of 5 still gives "05".
    formatter_->setMinimumIntegerDigits(withIntMinDigits);
    return formatter_->string(number);
}

std::optional<std::string> Rounding::roundWithFractionMaxDigits(const platform::Number& number,
                                                                int32_t withFractionMaxDigits) {
    if (!formatter_) return std::nullopt;
    // This setting also stays: after a call with 0, round of 12.34 gives "12", because round
    // resets only the integer digits.
    formatter_->setMaximumFractionDigits(withFractionMaxDigits);
    return formatter_->string(number);
}

std::optional<std::string> Rounding::stringFromNumber(const platform::Number& number) const {
    if (!formatter_) return std::nullopt;
    return formatter_->string(number);
}

std::optional<platform::Number> Rounding::numberFromString(std::string_view text) const {
    if (!formatter_) return std::nullopt;
    return formatter_->number(text);
}

}  // namespace vimo
