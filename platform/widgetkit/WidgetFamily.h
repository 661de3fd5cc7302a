#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The sizes a widget can be placed in, as the phone has them: the home-screen
// families and the lock-screen accessories.
enum class WidgetFamily {
    systemSmall,
    systemMedium,
    systemLarge,
    systemExtraLarge,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline,
};

// Every family, in declaration order.
std::span<const WidgetFamily> allWidgetFamilies();

// The family's name as the phone's debug description gives it: "systemSmall".
std::string debugDescription(WidgetFamily family);

// The family whose debug description is `name`, compared exactly; none for
// any other text ("small", "SystemSmall").
std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name);

}  // namespace platform
