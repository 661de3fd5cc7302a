/*
 * Builds the large food face. The constructor resolves the localized title, the empty note, at
 * most kMaxRows rows and the three host-app links once. body stacks a header of title and buttons
 * above the row list, and lays the note over the list when there are no rows.
 */
#include "widgets/food/FoodLargeView.h"

#include "widgets/food/FoodFaceParts.h"
#include "widgets/food/FoodListView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

#include "widgetdata/HostAppURL.h"
#include "widgetdata/Localization.h"

namespace vimo {

namespace view = platform::view;

FoodLargeView::FoodLargeView(const std::optional<FoodWidgetData>& data, bool favorites)
    : title(localizedString(favorites ? "favorites" : "recent", std::nullopt, appLanguageCode())),
      emptyText(foodEmptyText(data, favorites)),
      foods(shownFoods(data, favorites, kMaxRows)),
      addFoodsURL(hostAppURL(kFoodSearchPath)),
      barcodeURL(hostAppURL(kBarcodePath)),
      quickFoodURL(hostAppURL(kQuickFoodPath)) {}

view::View FoodLargeView::body() const {
    // The negative trailing padding moves the buttons one point closer to the edge than the
    // header's 16-point inset.
    view::View buttons = view::HStack(view::VerticalAlignment::center, 23,
                                      {view::Link(addFoodsURL, foodIcon(kPlusIcon)),
                                       view::Link(barcodeURL, foodIcon(kBarcodeIcon)),
                                       view::Link(quickFoodURL, foodIcon(kQuickFoodIcon))})
                             .padding(view::Edges::trailing, -1);
    view::View header =
        view::HStack(view::VerticalAlignment::center, std::nullopt,
                     {view::Text(title).font(heavyFont(18)).foregroundColor(widgetColor("Text")), view::Spacer(),
                      buttons})
            .padding(view::Edges::horizontal, 16)
            .padding(view::Edges::top, 16)
            .padding(view::Edges::bottom, 10);

    // The list shares a ZStack with the note, so the header stays in place whether or not the note
    // shows. reverseColors true shades the second, fourth and sixth rows.
    std::vector<view::View> layers{view::VStack(
        view::HorizontalAlignment::center, 0,
        {header, view::View(FoodListView{foods, true}).padding(view::Edges::horizontal, 5)})};
    if (foods.empty()) layers.push_back(foodEmptyStateText(emptyText));
    return widgetBackground(view::ZStack(view::Alignment::center, std::move(layers)), widgetColor("LightBg"));
}

}  // namespace vimo
