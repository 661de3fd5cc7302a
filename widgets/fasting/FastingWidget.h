#pragma once

#include "platform/widgetkit/WidgetConfiguration.h"

#include <string>

namespace vimo {

// The fasting widget as the widget bundle declares it.
struct FastingWidget {
    std::string kind = "FastingWidget";

    platform::WidgetConfiguration body() const;
};

// FastingWidget().body(), for the bundle's list of widgets.
platform::WidgetConfiguration makeFastingWidget();

}  // namespace vimo
