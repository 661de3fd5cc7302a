/*
 * Turns a list of foods into a top-aligned column of tappable rows, each a link to the food's
 * adding URL, with every other row on the light background colour.
 */
#include "widgets/food/FoodListView.h"

#include "widgets/food/FoodRow.h"

#include "widgets/common/WidgetColors.h"

#include <algorithm>

namespace vimo {

namespace view = platform::view;

view::View FoodListView::body() const {
    const platform::Color shade = widgetColor("LightBg");
    std::vector<view::View> rows;
    rows.reserve(foods.size());
    for (const WidgetFood& food : foods) {
        // Rows are known by their value, so a repeated row is shaded like its first copy.
        const auto index = std::find(foods.begin(), foods.end(), food) - foods.begin();
        const bool isOdd = index % 2 == 1;
        // With reverseColors false, indexes 0, 2 and 4 are shaded; with true, indexes 1, 3 and 5.
        const bool shaded = reverseColors ? isOdd : !isOdd;
        rows.push_back(view::Link(food.addingURL,
                                  view::View(FoodRow{food}).background(shaded ? shade : platform::Color::clear())));
    }
    // The unbounded frame with top alignment starts the rows at the top and leaves spare height
    // below them.
    return view::VStack(view::HorizontalAlignment::center, 0, std::move(rows))
        .frame(view::FrameLimits{.minWidth = 0,
                                 .maxWidth = view::infinity,
                                 .minHeight = 0,
                                 .maxHeight = view::infinity,
                                 .alignment = view::Alignment::top});
}

}  // namespace vimo
