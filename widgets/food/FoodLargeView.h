#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>
#include <vector>

namespace vimo {

// The large face: the list's title and the three buttons in a header above
// up to six rows.
struct FoodLargeView {
    static constexpr std::size_t kMaxRows = 6;

    FoodLargeView(const std::optional<FoodWidgetData>& data, bool favorites);

    std::string title;
    std::string emptyText;
    std::vector<WidgetFood> foods;
    platform::Url addFoodsURL;
    platform::Url barcodeURL;
    platform::Url quickFoodURL;

    platform::view::View body() const;
};

}  // namespace vimo
