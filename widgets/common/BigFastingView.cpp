/*
 * Lays out the fasting centre of a big circle within the offered size. Row fonts are scaled from
 * the height, and the rows go to bigCenterLayout under the title: a light caption, a bold timer,
 * then another light caption.
 */
#include "widgets/common/BigFastingView.h"

#include "widgets/common/CenterLayout.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

namespace vimo {

platform::view::View BigFastingView::body() const {
    namespace view = platform::view;
    BigFastingView texts = *this;
    return view::GeometryReader([texts](platform::Size size) {
        // At a height of 150 the rows use 15-point fonts.
        double rowSize = size.height * kBigCenterRowScale;
        auto caption = [rowSize](const std::optional<std::string>& text) {
            return view::Text(text.value_or(""))
                .font(regularFont(rowSize))
                .foregroundColor(widgetColor("LightText"))
                .multilineTextAlignment(view::TextAlignment::center);
        };
        // With a date the text counts live; without one the localized "00:00:00" stands still.
        view::Text timer = texts.timerDate ? view::Text::timer(*texts.timerDate) : view::Text::localized("00:00:00");
        std::vector<view::View> rows;
        // The goal caption shows only while fasting or feeding; the remaining caption is always
        // added and is empty when absent.
        if (texts.fastingState != FastingCircleState::none) rows.push_back(caption(texts.descriptionValueText));
        rows.push_back(timer.font(boldFont(rowSize))
                           .foregroundColor(widgetColor("Text"))
                           .multilineTextAlignment(view::TextAlignment::center));
        rows.push_back(caption(texts.remainingText));
        return bigCenterLayout(size, texts.title, std::move(rows));
    });
}

}  // namespace vimo
