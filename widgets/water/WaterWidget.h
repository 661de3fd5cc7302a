#pragma once

#include "platform/widgetkit/WidgetConfiguration.h"

#include <string>

namespace vimo {

// The water widget as the widget bundle declares it.
struct WaterWidget {
    std::string kind = "WaterWidget";

    platform::WidgetConfiguration body() const;
};

// WaterWidget().body(), for the bundle's list of widgets.
platform::WidgetConfiguration makeWaterWidget();

}  // namespace vimo
