#pragma once

#include "widgetdata/FastingData.h"
#include "widgetdata/NutrientData.h"
#include "widgetdata/WidgetSettings.h"

#include "platform/foundation/Date.h"

#include <optional>

namespace vimo {

// Water in the user's unit; a negative left means the goal is passed.
struct WaterData {
    double left = 0;
    double goal = 0;

    friend bool operator==(const WaterData&, const WaterData&) = default;
};

// What the one-circle, four-circles, water and fasting widgets draw.
struct FourCirclesWidgetData {
    WidgetSettings settings;
    NutrientData caloriesData{.type = NutrientType::calories};
    NutrientData proteinData{.type = NutrientType::protein};
    NutrientData carbsData{.type = NutrientType::carbs};
    NutrientData fatData{.type = NutrientType::fat};
    std::optional<WaterData> waterData;
    std::optional<FastingData> fastingData;
    // The moment the record describes; none until a timeline entry stamps it.
    std::optional<platform::Date> date;

    // A copy for the moment t, with the fasting progress worked out for it.
    FourCirclesWidgetData updatedForDate(platform::Date t) const;

    friend bool operator==(const FourCirclesWidgetData&, const FourCirclesWidgetData&) = default;
};

}  // namespace vimo
