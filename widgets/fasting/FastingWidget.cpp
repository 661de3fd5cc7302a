/*
 * Declares the fasting widget as a static configuration. It pairs FastingProvider with
 * FastingWidgetEntryView and takes its name and description from localized strings. It is limited
 * to the small and medium families, and the system content margins are dropped.
 */
#include "widgets/fasting/FastingWidget.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/fasting/FastingProvider.h"
#include "widgets/fasting/FastingWidgetEntryView.h"

#include "widgetdata/Localization.h"

namespace vimo {

platform::WidgetConfiguration FastingWidget::body() const {
    // The language code is read once and used for both strings.
    auto language = appLanguageCode();
    return withoutContentMargins(
        platform::StaticConfiguration(kind, FastingProvider(),
                                      [](const FastingEntry& entry) { return FastingWidgetEntryView(entry); })
            .configurationDisplayName(localizedString("fasting.widgets14.title.fasting", std::nullopt, language))
            .description(localizedString("fasting.widgets14.description.fasting", std::nullopt, language))
            .supportedFamilies({platform::WidgetFamily::systemSmall, platform::WidgetFamily::systemMedium}));
}

platform::WidgetConfiguration makeFastingWidget() { return FastingWidget().body(); }

}  // namespace vimo
