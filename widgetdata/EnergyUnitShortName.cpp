#include "widgetdata/EnergyUnitShortName.h"

#include "widgetdata/Localization.h"

#include <optional>

namespace vimo {

std::string shortName(EnergyUnit unit) {
    const char* key = nullptr;
    switch (unit) {
        case EnergyUnit::kilocalories: key = "kcal"; break;
        case EnergyUnit::calories: key = "cal"; break;
        case EnergyUnit::kilojoules: key = "kJ"; break;
    }
    // A stored value outside the cases has no text, and is not looked up.
    if (!key) return "";
    return localizedString(key, std::nullopt, appLanguageCode());
}

}  // namespace vimo
