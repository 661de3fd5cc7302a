#pragma once

#include "intents/OneCircleWidgetIntent.h"
#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"

#include <memory>
#include <optional>

namespace vimo {

struct OneCircleEntry {
    platform::Date date;
    // Absent in the placeholder and when no record could be built.
    std::optional<FourCirclesWidgetData> data;
    // Holds the option the user chose; shared, never changed once made.
    std::shared_ptr<OneCircleWidgetIntent> configuration;
};

}  // namespace vimo
