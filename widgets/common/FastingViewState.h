#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <variant>

namespace vimo {

// The finished texts, timer dates and progress of the fasting widget's faces,
// one case per situation. A timer date counts down to it while it lies ahead
// and up from it once passed.

struct FastingSmallViewState {
    struct none {
        std::string elapsedText;
        std::string remainingText;
        friend bool operator==(const none&, const none&) = default;
    };
    struct ended {
        std::string elapsedText;
        std::optional<platform::Date> elapsedDate;
        std::string lastFastDurationText;
        friend bool operator==(const ended&, const ended&) = default;
    };
    struct fasting {
        std::string elapsedText;
        std::optional<platform::Date> elapsedDate;
        std::string remainingFastingText;
        std::optional<platform::Date> remainingDate;
        double pct = 0;
        friend bool operator==(const fasting&, const fasting&) = default;
    };
    struct feeding {
        std::string elapsedText;
        std::optional<platform::Date> elapsedDate;
        std::string remainingFeedingText;
        std::optional<platform::Date> remainingDate;
        double pct = 0;
        friend bool operator==(const feeding&, const feeding&) = default;
    };

    std::variant<none, ended, fasting, feeding> value;

    friend bool operator==(const FastingSmallViewState&, const FastingSmallViewState&) = default;
};

struct FastingBigViewState {
    struct none {
        std::string noFastsTrackedText;
        std::string startTrackingFastText;
        std::string linkText;
        friend bool operator==(const none&, const none&) = default;
    };
    struct ended {
        std::string lastFastStartedText;
        std::string lastFastEndedText;
        std::string sinceLastFastText;
        // Absent once the fast ended two days ago or more: the text then holds the time since.
        std::optional<platform::Date> sinceLastFastDate;
        std::string lastFastDurationText;
        std::string linkText;
        friend bool operator==(const ended&, const ended&) = default;
    };
    struct fasting {
        std::string titleFastingText;
        std::string remainingFastingText;
        platform::Date remainingFastingDate;
        double pct = 0;
        std::string elapsedFastingText;
        platform::Date elapsedFastingDate;
        std::string percentFastText;
        std::string linkText;
        friend bool operator==(const fasting&, const fasting&) = default;
    };
    struct feeding {
        std::string titleFeedingText;
        std::string remainingFeedingText;
        platform::Date remainingFeedingDate;
        double pct = 0;
        std::string elapsedFeedingText;
        platform::Date elapsedFeedingDate;
        std::string percentFeedingText;
        std::string linkText;
        friend bool operator==(const feeding&, const feeding&) = default;
    };

    std::variant<none, ended, fasting, feeding> value;

    friend bool operator==(const FastingBigViewState&, const FastingBigViewState&) = default;
};

// The small face. Remaining or extra time is judged at the record's moment,
// or now for a record without one (a snapshot).
FastingSmallViewState fastingSmallViewState(const std::optional<FourCirclesWidgetData>& data);

// The medium face; the entry date is the reference for the day words of an
// ended fast.
FastingBigViewState fastingBigViewState(platform::Date entryDate, const std::optional<FourCirclesWidgetData>& data);

}  // namespace vimo
