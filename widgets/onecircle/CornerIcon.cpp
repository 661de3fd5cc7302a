/*
 * Places a circle's tinted icon in the corner of the circle's box, pushed slightly outside it.
 */
#include "widgets/onecircle/CornerIcon.h"

#include "widgets/common/WidgetColors.h"

namespace vimo {

namespace view = platform::view;

view::View cornerIcon(const view::Image& icon, double overhang) {
    // Template rendering lets the foreground color replace the image's own colors.
    view::View tinted =
        icon.renderingMode(view::ImageRenderingMode::template_).foregroundColor(widgetColor("Main")).fixedSize();
    // Spacers ahead of the icon in both stacks push it to the trailing and bottom edges; the
    // negative padding then moves it out by overhang.
    return view::HStack(view::VerticalAlignment::center, std::nullopt,
                        {view::Spacer(), view::VStack(view::HorizontalAlignment::center, std::nullopt,
                                                      {view::Spacer(), tinted})})
        .padding(view::Edges::bottom | view::Edges::trailing, -overhang);
}

}  // namespace vimo
