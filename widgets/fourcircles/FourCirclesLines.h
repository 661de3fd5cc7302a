#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/viewkit/View.h"

#include <optional>

namespace vimo {

// The water line over the fasting line under the circles of the medium and
// large faces, each one only when the user has its widget on. The block
// keeps its height, spacing + 2 × lineHeight, also with no line in it.
struct FourCirclesLines {
    std::optional<FourCirclesWidgetData> data;
    double width = 0;
    double lineHeight = 0;
    double spacing = 0;

    platform::view::View body() const;
};

}  // namespace vimo
