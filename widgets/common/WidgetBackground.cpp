/*
 * Switches on the OS version at run time. From iOS 17 on, the colour becomes the widget's
 * container background and content margins are disabled. Before that, a colour view is painted
 * behind the content and the configuration is returned unchanged.
 */
#include "widgets/common/WidgetBackground.h"

#include "platform/foundation/ProcessInfo.h"

namespace vimo {

namespace view = platform::view;

view::View widgetBackground(const view::View& paddedContent, const platform::Color& color) {
    if (platform::isOSVersionAtLeast(17, 0))
        return paddedContent.containerBackground(color, view::ContainerBackgroundPlacement::widget);
    return paddedContent.background(view::ColorView(color), view::Alignment::center);
}

platform::WidgetConfiguration withoutContentMargins(const platform::WidgetConfiguration& configuration) {
    if (platform::isOSVersionAtLeast(17, 0)) return configuration.contentMarginsDisabled();
    return configuration;
}

}  // namespace vimo
