#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/viewkit/View.h"

#include <optional>

namespace vimo {

// The four-circles widget's face for each family; absent data draws four
// empty circles.

// Two columns of two circles with their amounts left and eaten. The margin
// round it is the entry view's; `padding` is carried for it only.
struct FourCirclesSmallView {
    std::optional<FourCirclesWidgetData> data;
    double padding = 0;

    platform::view::View body() const;
};

// One row of four titled circles above the water and fasting lines.
struct FourCirclesMediumView {
    std::optional<FourCirclesWidgetData> data;
    double lineHeight = 0;
    double spacing = 0;

    platform::view::View body() const;
};

// Two rows of two circles with eaten and left amounts and the share of
// energy, above the water and fasting lines.
struct FourCirclesLargeView {
    std::optional<FourCirclesWidgetData> data;
    double lineHeight = 0;
    double lineSpacing = 0;

    platform::view::View body() const;
};

}  // namespace vimo
