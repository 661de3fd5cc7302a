/*
 * Builds the numbers in the nutrient circles' centres from a value and its nutrient type: the
 * magnitude rounded to a whole number, then a localized unit, which is grams for every type but
 * calories.
 */
#include "widgets/common/AmountTexts.h"

#include "widgetdata/Localization.h"

#include "platform/foundation/Format.h"

#include <cmath>

namespace vimo {
namespace {

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

}  // namespace

std::string roundedAmountText(double value, NutrientType type) {
    // fabs drops the sign before formatting, so −12.4 is written "12", not "-12".
    std::string text = platform::format("%.0f", {std::fabs(value)});
    if (type != NutrientType::calories) text += localized("g");
    return text;
}

std::string circleEnergyUnitName(const WidgetSettings& settings) {
    if (settings.energyUnit == EnergyUnit::kilojoules) return localized("kJ");
    if (settings.energyUnit == EnergyUnit::calories) return localized("cal");
    return localized("kcal");
}

std::string amountWithUnitText(const WidgetSettings& settings, NutrientType type, double value) {
    // Calories take the energy unit's name and every other type takes grams, joined to the number
    // by a space.
    std::string unit = type == NutrientType::calories ? circleEnergyUnitName(settings) : localized("g");
    return platform::format("%.0f %@", {std::fabs(value), unit});
}

}  // namespace vimo
