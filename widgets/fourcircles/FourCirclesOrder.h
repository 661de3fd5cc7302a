#pragma once

#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/NutrientData.h"

#include <array>
#include <optional>

namespace vimo {

// The four circles in reading order: calories first, carbs second when the
// user puts carbs first (and in the placeholder), else last. The medium face
// shows them in a row, the large one two by two, the small one in two columns
// (first and third on the left).
std::array<NutrientType, 4> fourCirclesOrder(const std::optional<FourCirclesWidgetData>& data);

}  // namespace vimo
