/*
 * Places a title over a stack of rows, scaled to the circle's height and hung from the top by a
 * fifth of that height.
 */
#include "widgets/common/CenterLayout.h"

#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

namespace vimo {
namespace {

// The title's font is a larger share of the height than the rows' 0.1.
constexpr double kTitleScale = 0.16;
constexpr double kTopInsetScale = 0.2;
// A fixed 3-point gap between the title and the rows, not scaled with the circle.
constexpr double kTitleToRows = 3;

}  // namespace

platform::view::View bigCenterLayout(platform::Size size, const std::string& title,
                                     std::vector<platform::view::View> rows) {
    namespace view = platform::view;
    double w = size.width, h = size.height;
    view::View titleView =
        view::Text(title).font(regularFont(h * kTitleScale)).foregroundColor(widgetColor("LightText"));
    view::View rowStack = view::VStack(view::HorizontalAlignment::center, 0, std::move(rows));
    // For a circle 150 high: a 24-point title, rows starting 3 points below it, and the whole
    // block padded 30 points from the top and held within the circle's width and height.
    return view::VStack(view::HorizontalAlignment::center, kTitleToRows, {titleView, rowStack})
        .frame(view::FrameLimits{.minWidth = 0,
                                 .maxWidth = w,
                                 .minHeight = 0,
                                 .maxHeight = h,
                                 .alignment = view::Alignment::top})
        .padding(view::Edges::top, h * kTopInsetScale);
}

}  // namespace vimo
