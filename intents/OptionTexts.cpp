/*
 * Looks up option display strings in the app's chosen language through the shared localization
 * helpers.
 */
#include "OptionTexts.h"

#include "widgetdata/Localization.h"

namespace vimo {

std::string optionDisplayString(const std::string& key) {
    return localizedString(key, std::nullopt, appLanguageCode());
}

}  // namespace vimo
