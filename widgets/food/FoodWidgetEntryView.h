#pragma once

#include "widgets/food/FoodEntry.h"

#include "intents/FoodListTypeIntent.h"

#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

#include <memory>

namespace vimo {

// Whether the widget shows the favourite list: for every configuration but
// the option "Recent", exactly so, including none.
bool showsFavorites(const std::shared_ptr<FoodListTypeIntent>& configuration);

// The food widget's view of an entry: the face of the family it is shown in
// (read from the environment when laid out), padded and on the background.
struct FoodWidgetEntryView {
    FoodEntry entry;
    double padding = 0;
    platform::Color bgColor;

    platform::view::View body() const;
};

}  // namespace vimo
