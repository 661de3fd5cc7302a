#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/viewkit/View.h"

#include <vector>

namespace vimo {

// The rows of a face from the top, each a link that adds its item, shaded
// in alternation: from the first row, or with reverseColors from the second.
struct FoodListView {
    std::vector<WidgetFood> foods;
    bool reverseColors = false;

    platform::view::View body() const;
};

}  // namespace vimo
