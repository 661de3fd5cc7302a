/*
 * Declares the food widget to the platform as an intent configuration. FoodProvider drives it, and
 * its entries render through FoodWidgetEntryView. It is limited to the medium and large families,
 * with its name and description localized in the app's language.
 */
#include "widgets/food/FoodWidget.h"

#include "widgets/food/FoodProvider.h"
#include "widgets/food/FoodWidgetEntryView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"

#include "widgetdata/Localization.h"

namespace vimo {

platform::WidgetConfiguration FoodWidget::body() const {
    // The language is read once and used for both strings, so the name and description come from
    // the same language.
    const std::optional<std::string> language = appLanguageCode();
    // The faces pad themselves; the system's margins would shrink the rows.
    return withoutContentMargins(
        platform::IntentConfiguration(kind, FoodProvider(),
                                      [](const FoodEntry& entry) {
                                          return FoodWidgetEntryView{
                                              .entry = entry, .padding = 0, .bgColor = widgetColor("LightBg")};
                                      })
            .configurationDisplayName(localizedString("fasting.widgets14.title.food", std::nullopt, language))
            .description(localizedString("fasting.widgets14.description.food", std::nullopt, language))
            .supportedFamilies({platform::WidgetFamily::systemMedium, platform::WidgetFamily::systemLarge}));
}

}  // namespace vimo
