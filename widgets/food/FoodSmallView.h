#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>
#include <vector>

namespace vimo {

// The medium face: up to three rows on the left, a column of the search,
// barcode and quick-food buttons on the right.
struct FoodSmallView {
    static constexpr std::size_t kMaxRows = 3;

    FoodSmallView(const std::optional<FoodWidgetData>& data, bool favorites);

    std::vector<WidgetFood> foods;
    std::string emptyText;
    platform::Url addFoodsURL;
    platform::Url barcodeURL;
    platform::Url quickFoodsURL;

    platform::view::View body() const;
};

}  // namespace vimo
