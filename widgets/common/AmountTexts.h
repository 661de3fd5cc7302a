#pragma once

#include "widgetdata/NutrientData.h"
#include "widgetdata/WidgetSettings.h"

#include <string>

namespace vimo {

// The numbers in the nutrient circles' centres. Both amount texts show the
// magnitude: a goal passed reads "over" in the caption, not as a minus sign.

// "12g" for (−12.4, protein), "1851" for (1850.6, calories); halves go to
// the even neighbour.
std::string roundedAmountText(double value, NutrientType type);

// The localized "kJ", "cal" or "kcal" (the last also for unknown units).
std::string circleEnergyUnitName(const WidgetSettings& settings);

// "12 g", "1851 kcal".
std::string amountWithUnitText(const WidgetSettings& settings, NutrientType type, double value);

}  // namespace vimo
