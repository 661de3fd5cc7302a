#pragma once

#include "platform/widgetkit/WidgetConfiguration.h"

#include <string>

namespace vimo {

// One big circle in the small family, of the nutrient, water or fasting that
// the user chooses when editing the widget.
struct OneCircleWidget {
    std::string kind = "OneCircleWidget";

    platform::WidgetConfiguration body() const;
};

// The widget as the bundle declares it.
platform::WidgetConfiguration makeOneCircleWidget();

}  // namespace vimo
