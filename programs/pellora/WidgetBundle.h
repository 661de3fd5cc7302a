#pragma once

#include "platform/widgetkit/WidgetBundle.h"

namespace vimo {

// Pellora's widgets, in the order the widget gallery lists them.
struct VimoWidgets {
    platform::WidgetBundle body() const;
};

}  // namespace vimo
