#pragma once

#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/NutrientData.h"

#include <optional>
#include <string>

namespace vimo {

// Captions of a nutrient circle; empty without data (a placeholder entry).

// "Energy" or "Calories" by energy unit, "Net Carbs" or "Carbs" by the net-carbs mode.
std::string nutrientTitle(const std::optional<FourCirclesWidgetData>& data, NutrientType type);

// "% of calories" ("% of energy" for kJ) beside a macro's share; the calories
// circle has none.
std::string percentOfEnergyText(const std::optional<FourCirclesWidgetData>& data, NutrientType type);

}  // namespace vimo
