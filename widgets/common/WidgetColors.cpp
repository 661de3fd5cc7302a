#include "widgets/common/WidgetColors.h"

#include "platform/foundation/Bundle.h"

namespace vimo {

// The program's code and its resources share one bundle here: the main one.
platform::Color widgetColor(const std::string& name) {
    return platform::Color::named(name, platform::Bundle::mainBundle()).value_or(platform::Color::clear());
}

}  // namespace vimo
