#pragma once

#include "platform/widgetkit/WidgetConfiguration.h"

#include <string>

namespace vimo {

// Calories, carbs, protein and fat as four circles in the small, medium and
// large families; the larger two add the water and fasting lines. The host
// app knows the widget by its kind.
struct FourCirclesWidget {
    std::string kind = "FourCirclesWidget";

    platform::WidgetConfiguration body() const;
};

// The widget as the bundle declares it.
platform::WidgetConfiguration makeFourCirclesWidget();

}  // namespace vimo
