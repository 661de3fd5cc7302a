#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include <optional>

namespace vimo {

// The share of the water goal drunk, for the water ring and line: at most 1,
// 0 without a record or a goal.
double waterProgress(const std::optional<FourCirclesWidgetData>& data);

}  // namespace vimo
