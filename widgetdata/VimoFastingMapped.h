#pragma once

#include "platform/foundation/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vimo {

class VimoFasting;

// A stored fast copied out of the store, with every value present.
struct VimoFastingMapped {
    std::string uuid;
    platform::Date startDate;
    float startDateOffset = 0;  // hours
    platform::Date endDate;
    float endDateOffset = 0;
    int64_t fastGoal = 0;  // hours
    int64_t fastType = 0;
    bool isFastEnded = false;
    bool isFastTrackingEnded = false;

    // None for no fast, or for one that lacks any of the nine values: the
    // host app writes them together, so a gap means a fast it never finished
    // writing.
    static std::optional<VimoFastingMapped> fromFasting(const std::shared_ptr<VimoFasting>& fasting);

    friend bool operator==(const VimoFastingMapped&, const VimoFastingMapped&) = default;
};

}  // namespace vimo
