#pragma once

#include "widgets/common/CircleSegment.h"

#include "widgetdata/NutrientData.h"

#include <vector>

namespace vimo {

// The nutrient's meal shares laid end to end from 12 o'clock; an empty share
// takes neither a segment nor an id.
std::vector<CircleSegment> mealSegments(const NutrientData& nutrient);

}  // namespace vimo
