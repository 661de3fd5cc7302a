#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"

#include <optional>

namespace vimo {

struct FourCirclesEntry {
    platform::Date date;
    // Absent in the placeholder and when no record could be built.
    std::optional<FourCirclesWidgetData> data;
};

}  // namespace vimo
