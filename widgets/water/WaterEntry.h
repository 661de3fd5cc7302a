#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"

#include <optional>

namespace vimo {

// One day of the water widget; no data in the placeholder.
struct WaterEntry {
    platform::Date date;
    std::optional<FourCirclesWidgetData> data;
};

}  // namespace vimo
