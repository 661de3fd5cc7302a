#pragma once

#include "intents/FoodListTypeIntent.h"
#include "widgetdata/WidgetFood.h"

#include "platform/foundation/Date.h"

#include <memory>
#include <optional>

namespace vimo {

// One timeline entry of the food widget: both lists, whichever one the
// configuration shows, so that a change of the option needs no new data.
struct FoodEntry {
    platform::Date date;
    std::optional<FoodWidgetData> data;
    std::shared_ptr<FoodListTypeIntent> configuration;
};

}  // namespace vimo
