#pragma once

#include "widgets/onecircle/OneCircleState.h"

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/viewkit/View.h"

#include <optional>

namespace vimo {

// The one big circle of the chosen nutrient, of water or of the fast.
// Absent data draws the circle's empty state.
struct OneCircleView {
    std::optional<FourCirclesWidgetData> data;
    OneCircleState state = OneCircleState::carbs;

    platform::view::View body() const;
};

}  // namespace vimo
