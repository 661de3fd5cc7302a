#pragma once

#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"
#include "platform/widgetkit/WidgetConfiguration.h"

namespace vimo {

// Every widget looks the same before and after iOS 17: its own padding is
// its only margin, with its background colour filling the whole widget.

// The padded content with `color` as the widget's container background from
// iOS 17 on, and as a plain background behind it before.
platform::view::View widgetBackground(const platform::view::View& paddedContent, const platform::Color& color);

// The configuration without the system's content margins from iOS 17 on;
// unchanged before, where there are none.
platform::WidgetConfiguration withoutContentMargins(const platform::WidgetConfiguration& configuration);

}  // namespace vimo
