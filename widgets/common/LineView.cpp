/*
 * Draws the progress line as layers in one ZStack: a full-width background stroke, a progress
 * stroke scaled by pct, and a text block centred on top, all sized from a GeometryReader. The view
 * is as tall as its line width, and half a line width of padding on each side takes up the round
 * caps.
 */
#include "widgets/common/LineView.h"

#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

namespace vimo {
namespace {

namespace view = platform::view;

constexpr double kTextSize = 14;

// A stroke at height y from x 0 to length; its round caps reach lineWidth/2 past both ends.
view::View bar(double y, double length, double lineWidth, const platform::Color& color) {
    platform::Path path;
    path.move({0, y});
    path.addLine({length, y});
    return view::Shape(path).stroke(color, {.lineWidth = lineWidth,
                                            .lineCap = platform::LineCap::round,
                                            .lineJoin = platform::LineJoin::miter,
                                            .miterLimit = 10});
}

}  // namespace

view::View LineView::body() const {
    // A copy, so that the layout closure holds its own values rather than this view.
    LineView line = *this;
    return view::GeometryReader([line](platform::Size size) {
               double w = size.width, h = size.height;
               std::vector<view::View> layers{bar(h / 2, w, line.lineWidth, line.backgroundColor)};
               // Any progress at all shows at least a round dot.
               if (line.pct > 0) layers.push_back(bar(h / 2, w * line.pct, line.lineWidth, line.progressColor));
               platform::Color textColor = widgetColor("Text");
               view::Text value = line.valueTimerDate ? view::Text::timer(*line.valueTimerDate)
                                                      : view::Text(line.highlightedValueText);
               // Value and caption are joined into one text so that they wrap together; the
               // caption goes in as the argument of a localized format.
               view::Text text = value.font(boldFont(kTextSize)).foregroundColor(textColor) +
                                 view::Text::localized(" %@", {line.describeText})
                                     .font(regularFont(kTextSize))
                                     .foregroundColor(textColor);
               // A timer line is centred line by line; a value line keeps its
               // wrapped lines leading within the centred block.
               view::View label = line.valueTimerDate ? text.multilineTextAlignment(view::TextAlignment::center)
                                                      : view::View(text);
               layers.push_back(label.frame(w, h, view::Alignment::center));
               return view::ZStack(view::Alignment::center, std::move(layers));
           })
        .frame(std::nullopt, lineWidth)
        .padding(view::Edges::horizontal, lineWidth / 2);
}

}  // namespace vimo
