/*
 * Declares the one-circle widget as an intent configuration, so the user picks the circle when
 * editing the widget. Provider feeds it and OneCircleWidgetEntryView draws it with a 15-point
 * padding, in the small family only, with the host's content margins removed.
 */
#include "widgets/onecircle/OneCircleWidget.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/onecircle/OneCircleWidgetEntryView.h"
#include "widgets/onecircle/Provider.h"

#include "widgetdata/Localization.h"

namespace vimo {

namespace {

constexpr double kPadding = 15;

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

}  // namespace

platform::WidgetConfiguration OneCircleWidget::body() const {
    // The entry view brings its own background, so only the padding is passed.
    auto content = [](const OneCircleEntry& entry) { return OneCircleWidgetEntryView{.entry = entry, .padding = kPadding}; };
    return withoutContentMargins(platform::IntentConfiguration(kind, Provider(), content)
                                     .configurationDisplayName(localized("fasting.widgets14.title.circle"))
                                     .description(localized("fasting.widgets14.description.circle"))
                                     .supportedFamilies({platform::WidgetFamily::systemSmall}));
}

platform::WidgetConfiguration makeOneCircleWidget() { return OneCircleWidget().body(); }

}  // namespace vimo
