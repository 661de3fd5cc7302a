#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/widgetkit/WidgetFamily.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vimo {

// The water amounts and captions of the water circle, line and widget, in the
// user's water unit. Every text is empty without data (a placeholder entry);
// data without a water record counts as nothing drunk against no goal.

// The amount left, or by how much the goal is passed: "300 ml". The short
// flag picks the abbreviated unit words.
std::string waterLeftText(const std::optional<FourCirclesWidgetData>& data, bool isShort);
// The small family has room for the abbreviated unit words only.
std::string waterLeftText(const std::optional<FourCirclesWidgetData>& data, platform::WidgetFamily family);

// The amount drunk, goal minus left: "1.5 cups".
std::string waterConsumedText(const std::optional<FourCirclesWidgetData>& data, bool isShort);
std::string waterConsumedText(const std::optional<FourCirclesWidgetData>& data, platform::WidgetFamily family);

// "over" once the goal is passed, else "left".
std::string waterLeftCaption(const std::optional<FourCirclesWidgetData>& data);

// The word after the amount drunk; for cups it agrees with the number of cups.
std::string waterConsumedCaption(const std::optional<FourCirclesWidgetData>& data);

// Share of the goal drunk, in whole percent and not capped: 150 for half as
// much again; 0 without a goal.
int64_t waterGoalPercent(const std::optional<FourCirclesWidgetData>& data);

}  // namespace vimo
