/*
 * Draws the four nutrient circles for each widget family, each inside a GeometryReader that sizes
 * the layout to the available space. fourCirclesOrder decides which nutrient lands in each slot.
 * Private helpers build a circle at small, medium or large size, and the medium and large faces
 * add the water and fasting lines underneath.
 */
#include "widgets/fourcircles/FourCirclesFaces.h"

#include "widgets/common/AmountTexts.h"
#include "widgets/common/NutrientCircles.h"
#include "widgets/common/NutrientTexts.h"
#include "widgets/common/VimoCircle.h"
#include "widgets/fourcircles/FourCirclesLines.h"
#include "widgets/fourcircles/FourCirclesOrder.h"

namespace vimo {

namespace view = platform::view;

namespace {

constexpr double kCircleSpacing = 5;
constexpr double kLargeRowSpacing = 10;

// The amount left above the amount eaten, numbers only.
std::pair<std::string, std::string> leftAndEaten(const std::optional<FourCirclesWidgetData>& data,
                                                 NutrientType type) {
    // Without data both texts are empty, so the circles draw with no amounts.
    if (!data) return {"", ""};
    const NutrientData& nutrient = nutrientRecord(*data, type);
    // Both amounts are rounded according to the nutrient type of the record.
    return {roundedAmountText(nutrient.leftValue, type), roundedAmountText(nutrient.eatenValue, type)};
}

view::View smallCircle(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    auto [left, eaten] = leftAndEaten(data, type);
    return VimoCircle{nutrientRing(data, type), CircleSize{CircleSize::small{left, eaten}}};
}

view::View mediumCircle(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    auto [left, eaten] = leftAndEaten(data, type);
    return VimoCircle{nutrientRing(data, type), CircleSize{CircleSize::medium{nutrientTitle(data, type), left, eaten}}};
}

view::View largeCircle(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    // The large circle takes its texts from bigNutrientTexts instead of the left-and-eaten pair
    // used by the smaller sizes.
    return VimoCircle{nutrientRing(data, type), CircleSize{bigNutrientTexts(data, type)}};
}

}  // namespace

view::View FourCirclesSmallView::body() const {
    return view::GeometryReader([data = data](platform::Size size) {
        auto order = fourCirclesOrder(data);
        auto column = [&](NutrientType upper, NutrientType lower) {
            return view::VStack(view::HorizontalAlignment::center, kCircleSpacing,
                                {smallCircle(data, upper), smallCircle(data, lower)});
        };
        // order[0] and order[2] form the left column and order[1] and order[3] the right. With
        // carbs first, the top row reads calories, carbs and the bottom row protein, fat.
        return view::HStack(view::VerticalAlignment::center, kCircleSpacing,
                            {column(order[0], order[2]), column(order[1], order[3])})
            .frame(size.width, size.height, view::Alignment::center);
    });
}

view::View FourCirclesMediumView::body() const {
    return view::GeometryReader([data = data, lineHeight = lineHeight, spacing = spacing](platform::Size size) {
        std::vector<view::View> circles;
        for (NutrientType type : fourCirclesOrder(data)) circles.push_back(mediumCircle(data, type));
        view::View row =
            view::HStack(view::VerticalAlignment::center, kCircleSpacing, std::move(circles)).frame(size.width, std::nullopt);
        return view::VStack(view::HorizontalAlignment::center, 0,
                            {row, view::Spacer(spacing),
                             FourCirclesLines{.data = data, .width = size.width, .lineHeight = lineHeight, .spacing = spacing}})
            .frame(size.width, size.height, view::Alignment::center);
    });
}

view::View FourCirclesLargeView::body() const {
    return view::GeometryReader([data = data, lineHeight = lineHeight, lineSpacing = lineSpacing](platform::Size size) {
        auto order = fourCirclesOrder(data);
        auto row = [&](NutrientType first, NutrientType second) {
            // Spacers on both sides centre each pair, and the two circles sit with no spacing
            // between them.
            return view::HStack(view::VerticalAlignment::center, 0,
                                {view::Spacer(), largeCircle(data, first), largeCircle(data, second), view::Spacer()});
        };
        return view::VStack(view::HorizontalAlignment::center, kLargeRowSpacing,
                            {row(order[0], order[1]), row(order[2], order[3]),
                             FourCirclesLines{
                                 .data = data, .width = size.width, .lineHeight = lineHeight, .spacing = lineSpacing}})
            .frame(size.width, size.height, view::Alignment::center);
    });
}

}  // namespace vimo
