#pragma once

#include "platform/graphics/Color.h"

#include <string>

namespace vimo {

// A named colour asset of the program's resource bundle ("Text", "Main" …),
// with its light and dark values; clear when the bundle lacks it, so that a
// missing asset draws nothing rather than stopping the widget.
platform::Color widgetColor(const std::string& name);

}  // namespace vimo
