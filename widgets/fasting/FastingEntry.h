#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"

#include <optional>

namespace vimo {

// One moment of the fasting widget; no data in the placeholder and whenever
// there is no fast to show.
struct FastingEntry {
    platform::Date date;
    std::optional<FourCirclesWidgetData> data;
};

}  // namespace vimo
