/*
 * A tagged choice of circle centre view. The variant holds exactly one of four text sets (small,
 * medium, big or bigFasting), and equality compares the kind held and then its fields, so a change
 * of kind or of any text makes two sizes unequal.
 */
#pragma once

#include "widgets/common/FastingCircleState.h"

#include "platform/foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vimo {

// Which centre view a circle shows, with the texts it shows; the callers
// localize every text.
struct CircleSize {
    struct small {
        std::string valueText;
        std::string subValueText;
        friend bool operator==(const small&, const small&) = default;
    };
    struct medium {
        std::string title;
        std::string valueText;
        std::string subValueText;
        friend bool operator==(const medium&, const medium&) = default;
    };
    struct big {
        std::string title;
        std::string eatenValue;
        std::string leftValue;
        std::string consumedText;
        std::string leftText;
        // A whole-number percentage, kept beside its own text.
        int64_t percents = 0;
        // Empty: no percentage row.
        std::string percentsText;
        friend bool operator==(const big&, const big&) = default;
    };
    struct bigFasting {
        std::string title;
        FastingCircleState fastingState = FastingCircleState::none;
        std::string fastingDescriptionText;
        std::string fastingRemaningText;
        std::optional<platform::Date> fastingTimerDate;
        friend bool operator==(const bigFasting&, const bigFasting&) = default;
    };

    // Default-constructed, this holds small with empty texts.
    std::variant<small, medium, big, bigFasting> value;

    friend bool operator==(const CircleSize&, const CircleSize&) = default;
};

}  // namespace vimo
