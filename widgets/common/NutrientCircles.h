#pragma once

#include "widgets/common/Circle.h"
#include "widgets/common/CircleSize.h"

#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/NutrientData.h"

#include <optional>
#include <string>

namespace vimo {

// The nutrient circles of the four-circles and one-circle widgets.

// The colour asset of a nutrient: "CaloriesWidget", "CarbsWidget", "ProteinWidget", "FatWidget".
std::string nutrientColorName(NutrientType type);

const NutrientData& nutrientRecord(const FourCirclesWidgetData& data, NutrientType type);

// The nutrient's colour over a faint track of it: one segment up to the eaten
// fraction, or one per meal with the meal breakdown on, and the part past
// the goal in red on top. Without data only the track.
Circle nutrientRing(const std::optional<FourCirclesWidgetData>& data, NutrientType type);

// The big centre texts: title, eaten and left amounts with their units and
// captions, and the macros' share of the day's energy. Without data only the
// "eaten" and "left" captions.
CircleSize::big bigNutrientTexts(const std::optional<FourCirclesWidgetData>& data, NutrientType type);

}  // namespace vimo
