/*
 * Chooses the localized caption keys of a nutrient circle from the widget settings. The energy
 * unit picks energy or calorie wording, and the net-carbs switch picks the carbs title.
 */
#include "widgets/common/NutrientTexts.h"

#include "widgetdata/Localization.h"

namespace vimo {
namespace {

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

// Only kilojoules count as energy wording; any other unit reads as calories.
bool isEnergyWording(const WidgetSettings& settings) { return settings.energyUnit == EnergyUnit::kilojoules; }

}  // namespace

std::string nutrientTitle(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    if (!data) return "";
    switch (type) {
        case NutrientType::calories: return localized(isEnergyWording(data->settings) ? "energy" : "calories");
        case NutrientType::protein: return localized("protein");
        case NutrientType::carbs: return localized(data->settings.isNetCarbsOn ? "nCarbsCircle" : "carbs");
        case NutrientType::fat: return localized("fat");
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::string percentOfEnergyText(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    if (!data || type == NutrientType::calories) return "";
    return "% " + localized(isEnergyWording(data->settings) ? "ofEnergy" : "ofCalories");
}

}  // namespace vimo
