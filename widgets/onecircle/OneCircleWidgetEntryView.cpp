/*
 * Turns an entry into its circle: reads the chosen option from the configuration and draws
 * OneCircleView, padded, over the "LightBg" color.
 */
#include "widgets/onecircle/OneCircleWidgetEntryView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/onecircle/OneCircleView.h"

namespace vimo {

platform::view::View OneCircleWidgetEntryView::body() const {
    std::optional<OneCircleState> state;
    // Each missing link (no configuration, no type, no identifier, or text that is not a known
    // option) leaves state empty, and carbs is drawn.
    if (entry.configuration && entry.configuration->type()) {
        if (const std::optional<std::string>& identifier = entry.configuration->type()->identifier())
            state = makeOneCircleState(*identifier);
    }
    platform::view::View circle = OneCircleView{.data = entry.data, .state = state.value_or(OneCircleState::carbs)};
    return widgetBackground(circle.padding(padding), widgetColor("LightBg"));
}

}  // namespace vimo
