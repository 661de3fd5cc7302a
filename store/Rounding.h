#pragma once

#include "platform/foundation/Number.h"
#include "platform/foundation/NumberFormatter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// Numbers as short texts with one formatter that keeps every setting a call
// makes: after roundInt, round gives no fraction digits either; after
// roundTwoDigit, roundInt and stringFromNumber still pad to two integer
// digits (round sets one again).
class Rounding {
public:
    // At most one fraction digit, at least one integer digit, "." as the
    // separator whatever the locale; otherwise the formatter's defaults.
    Rounding();

    // "12.3" for 12.34 (fresh instance).
    std::optional<std::string> round(const platform::Number& number);
    // "05" for 5 (fresh instance).
    std::optional<std::string> roundTwoDigit(const platform::Number& number);
    // "12" for 12.34.
    std::optional<std::string> roundInt(const platform::Number& number);

    // The two setting variants share their first keyword and their argument
    // types, so they carry the second keyword in their names.
    std::optional<std::string> roundWithIntMinDigits(const platform::Number& number, int32_t withIntMinDigits);
    std::optional<std::string> roundWithFractionMaxDigits(const platform::Number& number,
                                                          int32_t withFractionMaxDigits);

    // With the settings as they stand.
    std::optional<std::string> stringFromNumber(const platform::Number& number) const;
    std::optional<platform::Number> numberFromString(std::string_view text) const;

    const std::shared_ptr<platform::NumberFormatter>& formatter() const { return formatter_; }
    void setFormatter(std::shared_ptr<platform::NumberFormatter> formatter) { formatter_ = std::move(formatter); }

private:
    std::shared_ptr<platform::NumberFormatter> formatter_;
};

}  // namespace vimo
