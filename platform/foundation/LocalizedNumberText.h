#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalizedNumberStyle {
    bool grouping = true;
    bool plusSign = false;     // "+" before positive numbers too
    int minIntegerDigits = 1;  // zero-filled up to this many digits
};

// A plain decimal text as printed in the C locale ("-1234.500000", "007")
// written in a locale's digits, grouping and decimal separator with its
// fraction digits kept as they are: "-1.234,500000" in de. None when the text
// is no plain decimal ("1e+10", "inf") or the locale cannot format it.
std::optional<std::string> localizedDecimalText(const std::string& localeIdentifier, std::string_view plain,
                                                const LocalizedNumberStyle& style);

}  // namespace platform
