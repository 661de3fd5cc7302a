/*
 * Builds the water widget's configuration: WaterProvider supplies the entries, and each entry is
 * drawn by WaterWidgetEntryView. The name and description are localized in the app language, and
 * only the small and medium families are offered. makeWaterWidget returns the body of a default
 * WaterWidget.
 */
#include "widgets/water/WaterWidget.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/water/WaterProvider.h"
#include "widgets/water/WaterWidgetEntryView.h"

#include "widgetdata/Localization.h"

namespace vimo {

platform::WidgetConfiguration WaterWidget::body() const {
    // The language code is read once, so the name and the description are looked up in the same
    // language.
    auto language = appLanguageCode();
    return withoutContentMargins(
        platform::StaticConfiguration(kind, WaterProvider(),
                                      [](const WaterEntry& entry) { return WaterWidgetEntryView(entry); })
            .configurationDisplayName(localizedString("fasting.widgets14.title.water", std::nullopt, language))
            .description(localizedString("fasting.widgets14.description.water", std::nullopt, language))
            .supportedFamilies({platform::WidgetFamily::systemSmall, platform::WidgetFamily::systemMedium}));
}

platform::WidgetConfiguration makeWaterWidget() { return WaterWidget().body(); }

}  // namespace vimo
