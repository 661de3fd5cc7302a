/*
 * Picks and frames the four-circles face for the family the widget is drawn in. The family is not
 * known when the view is built, so body hands the choice to an environment reader. The reader
 * picks the small, medium or large face, pads it by the entry view's padding and lays it over the
 * background color.
 */
#include "widgets/fourcircles/FourCirclesWidgetEntryView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/fourcircles/FourCirclesFaces.h"

#include "platform/widgetkit/WidgetEnvironment.h"

namespace vimo {

namespace view = platform::view;
using platform::WidgetFamily;

namespace {

constexpr double kSmallFacePadding = 15;
constexpr double kLineHeight = 16;
constexpr double kLineSpacing = 5;

}  // namespace

view::View FourCirclesWidgetEntryView::body() const {
    // Captures copies of the three fields, so the closure does not refer back to this view.
    return view::EnvironmentReader([entry = entry, padding = padding, bgColor = bgColor](const view::Environment& environment) {
        view::View face;
        switch (environment.value<platform::WidgetFamilyKey>()) {
            case WidgetFamily::systemSmall:
                // The small face gets its own inner padding of 15 on top of the outer padding.
                face = FourCirclesSmallView{.data = entry.data, .padding = kSmallFacePadding};
                break;
            case WidgetFamily::systemMedium:
                // Medium and large share a 16-point line height and 5-point spacing.
                face = FourCirclesMediumView{.data = entry.data, .lineHeight = kLineHeight, .spacing = kLineSpacing};
                break;
            case WidgetFamily::systemLarge:
                face = FourCirclesLargeView{.data = entry.data, .lineHeight = kLineHeight, .lineSpacing = kLineSpacing};
                break;
            default:
                // Returned before the background is applied, so an unsupported family shows an
                // empty spacer with no background.
                return view::Spacer();
        }
        return widgetBackground(view::ZStack(view::Alignment::center, {face}).padding(padding), bgColor);
    });
}

}  // namespace vimo
