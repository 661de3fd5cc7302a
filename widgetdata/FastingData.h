#pragma once

#include "platform/foundation/Date.h"

#include <cstdint>

namespace vimo {

// The fast, or the feeding window after one, that the widgets show.
struct FastingData {
    platform::Date startDate;
    float startOffset = 0;  // hours from GMT where the fast started
    platform::Date endDate;
    float endOffset = 0;
    bool isEnded = false;    // also set for a feeding window
    bool isFeeding = false;  // the window after an ended fast
    // Hours: the fast's goal; 24 minus it for a feeding window; 0 for an ended fast.
    int64_t goal = 0;
    // Progress at the record's moment; the second is not capped at 1.
    double percent = 0;
    double absolutePercent = 0;

    friend bool operator==(const FastingData&, const FastingData&) = default;
};

}  // namespace vimo
