/*
 * Declares the four-circles widget to the host: a static configuration fed by FourCirclesProvider,
 * whose entries FourCirclesWidgetEntryView draws with a 15-point padding over the "LightBg" color,
 * in the small, medium and large families, with the host's own content margins removed.
 */
#include "widgets/fourcircles/FourCirclesWidget.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/fourcircles/FourCirclesProvider.h"
#include "widgets/fourcircles/FourCirclesWidgetEntryView.h"

#include "widgetdata/Localization.h"

namespace vimo {

using platform::WidgetFamily;

namespace {

constexpr double kPadding = 15;

// Looks the key up under the app's language code, so the gallery name and description follow the
// language chosen in the app.
std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

}  // namespace

platform::WidgetConfiguration FourCirclesWidget::body() const {
    auto content = [](const FourCirclesEntry& entry) {
        // Built afresh for each entry the host renders; the padding and background color are the
        // same in every family.
        return FourCirclesWidgetEntryView{.entry = entry, .padding = kPadding, .bgColor = widgetColor("LightBg")};
    };
    return withoutContentMargins(
        platform::StaticConfiguration(kind, FourCirclesProvider(), content)
            .configurationDisplayName(localized("fasting.widgets14.title.nutrients"))
            .description(localized("fasting.widgets14.description.nutrients"))
            .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}));
}

platform::WidgetConfiguration makeFourCirclesWidget() { return FourCirclesWidget().body(); }

}  // namespace vimo
