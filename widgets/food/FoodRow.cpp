/*
 * Lays out one food row: a single-line semibold name above a single-line info text, inset from the
 * leading edge, with a tinted radio-button image pushed to the trailing edge by a spacer.
 */
#include "widgets/food/FoodRow.h"

#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

namespace vimo {

namespace view = platform::view;

// Info of a row that still fits the day's goal is the text colour at half strength.
constexpr double kInfoOpacity = 0.5;

view::View FoodRow::body() const {
    const platform::Color text = widgetColor("Text");
    view::View name = view::Text(food.name)
                          .font(view::Font::custom("SFUIDisplay-Semibold", 16))
                          .foregroundColor(text)
                          .lineLimit(1);
    // isOverGoal switches the info to the red universal colour instead of the faded text colour.
    view::View info = view::Text(food.info)
                          .font(regularFont(12))
                          .foregroundColor(food.isOverGoal ? widgetColor("RedUniversal")
                                                           : view::opacity(text, kInfoOpacity))
                          .lineLimit(1);
    // Both texts are held to one line, so a long name or info truncates instead of making its row
    // taller.
    view::View texts = view::VStack(view::HorizontalAlignment::leading, 0,
                                    {view::HStack(view::VerticalAlignment::center, 3, {name}), info})
                           .padding(view::Edges::leading, kFoodRowTextInset);
    view::View radio = view::Image("ios14_widget_radio_button")
                           .renderingMode(view::ImageRenderingMode::template_)
                           .foregroundColor(widgetColor("Main"))
                           .padding(view::Edges::trailing, 13);
    // The vertical padding of 5 on each side sets the gap between rows, since the list stacks them
    // with no spacing.
    return view::ZStack(view::Alignment::center,
                        {view::HStack(view::VerticalAlignment::center, std::nullopt, {texts, view::Spacer(), radio})
                             .padding(view::Edges::vertical, 5)});
}

}  // namespace vimo
