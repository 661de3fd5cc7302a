#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/viewkit/View.h"

namespace vimo {

// How far a row's texts keep from the row's leading edge.
inline constexpr double kFoodRowTextInset = 20;

// One row of a food list: name and info on the left, a radio-button icon on
// the right. The recipe flags are not drawn.
struct FoodRow {
    WidgetFood food;

    platform::view::View body() const;
};

}  // namespace vimo
