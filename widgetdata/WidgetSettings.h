/*
 * A plain value of the settings the widgets use, with defaults that stand until settings are read.
 * The defaulted equality compares every field, so a change in any one of them makes two settings
 * unequal.
 */
#pragma once

#include "store/UnitEnumerations.h"

#include <string>

namespace vimo {

// The size of the last water serving, kept in lastWaterServing.
enum class WaterPortion { small, medium, large };

// The settings and app-group flags that the widget views need.
struct WidgetSettings {
    EnergyUnit energyUnit = EnergyUnit::kilocalories;
    WaterUnit waterUnit = WaterUnit::milliliters;
    bool isMealBreakdownOn = false;
    bool isWaterWidgetOn = false;
    bool isFastingWidgetOn = false;
    bool isNetCarbsOn = false;
    bool isActivitiesToGoalsEnabled = false;
    bool isCalculatorFinished = false;
    std::string languageCode = "en";
    WaterPortion lastWaterServing = WaterPortion::small;
    bool isCarbsPriority = false;

    friend bool operator==(const WidgetSettings&, const WidgetSettings&) = default;
};

}  // namespace vimo
