/*
 * Builds the medium food face inside a GeometryReader. The row list sits on the left with the
 * empty note layered over it, then a thin divider, then a column of three icon links spaced evenly
 * by spacers. The constructor fetches at most kMaxRows rows and the links once, and body copies
 * the whole face into the reader's closure.
 */
#include "widgets/food/FoodSmallView.h"

#include "widgets/food/FoodFaceParts.h"
#include "widgets/food/FoodListView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"

#include "widgetdata/HostAppURL.h"

namespace vimo {

namespace view = platform::view;

// The divider between the list and the buttons stops short of both edges.
constexpr double kDividerHeightShare = 0.78;
constexpr double kDividerOpacity = 0.35;
constexpr double kButtonInset = 16;

FoodSmallView::FoodSmallView(const std::optional<FoodWidgetData>& data, bool favorites)
    : foods(shownFoods(data, favorites, kMaxRows)),
      emptyText(foodEmptyText(data, favorites)),
      addFoodsURL(hostAppURL(kFoodSearchPath)),
      barcodeURL(hostAppURL(kBarcodePath)),
      quickFoodsURL(hostAppURL(kQuickFoodPath)) {}

view::View FoodSmallView::body() const {
    return view::GeometryReader([face = *this](platform::Size size) {
        std::vector<view::View> listLayers{
            view::View(FoodListView{face.foods, false}).padding(view::Edges::vertical, 8)};
        if (face.foods.empty()) listLayers.push_back(foodEmptyStateText(face.emptyText));

        view::View divider = view::Shape::rectangle()
                                 .fill(view::opacity(widgetColor("Main"), kDividerOpacity))
                                 .frame(1, size.height * kDividerHeightShare);

        // Each button gets kButtonInset on both sides, which sets the width of the button column.
        auto button = [](const platform::Url& url, view::View icon) {
            return view::Link(url, icon)
                .padding(view::Edges::leading, kButtonInset)
                .padding(view::Edges::trailing, kButtonInset);
        };
        view::View buttons = view::VStack(
            view::HorizontalAlignment::center, std::nullopt,
            {view::Spacer(), button(face.addFoodsURL, foodIcon(kPlusIcon)), view::Spacer(),
             button(face.barcodeURL, foodIcon(kBarcodeIcon)), view::Spacer(),
             // The quick-food icon's artwork sits off centre by two points.
             button(face.quickFoodsURL, foodIcon(kQuickFoodIcon).padding(view::Edges::trailing, -2)),
             view::Spacer()});

        view::View content =
            view::HStack(view::VerticalAlignment::center, 0,
                         {view::ZStack(view::Alignment::center, std::move(listLayers)), divider, buttons});
        return widgetBackground(content, widgetColor("LightBg"));
    });
}

}  // namespace vimo
