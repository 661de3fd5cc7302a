/*
 * Picks the face for the widget family from the environment. Small builds FastingSmallView from
 * the entry's data, and medium builds FastingView from its date and data. Both are padded and set
 * on the LightBg colour through the shared background helper.
 */
#include "widgets/fasting/FastingWidgetEntryView.h"

#include "widgets/common/FastingViewState.h"
#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/fasting/FastingSmallView.h"
#include "widgets/fasting/FastingView.h"

#include "platform/widgetkit/WidgetEnvironment.h"

namespace vimo {

namespace view = platform::view;
using platform::WidgetFamily;

FastingWidgetEntryView::FastingWidgetEntryView(FastingEntry entry)
    : entry(std::move(entry)), bgColor(widgetColor("LightBg")) {}

view::View FastingWidgetEntryView::body() const {
    // The closure gets its own copy, so it does not hold `this`.
    FastingWidgetEntryView self = *this;
    return view::EnvironmentReader([self](const view::Environment& environment) {
        view::View face;
        switch (environment.value<platform::WidgetFamilyKey>()) {
        case WidgetFamily::systemSmall:
            face = FastingSmallView(fastingSmallViewState(self.entry.data));
            break;
        case WidgetFamily::systemMedium:
            face = FastingView(fastingBigViewState(self.entry.date, self.entry.data));
            break;
        default:
            // Any other family gets a bare spacer with no background; the configuration only
            // offers small and medium.
            return view::Spacer();
        }
        // Padding is applied before the background, so the colour fills the padded area too.
        return widgetBackground(face.padding(self.padding), self.bgColor);
    });
}

}  // namespace vimo
