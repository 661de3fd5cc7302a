#pragma once

#include "WidgetConfiguration.h"
#include "WidgetEntry.h"
#include "WidgetFamily.h"
#include "platform/viewkit/Layout.h"

namespace platform {

// The margins the widget host keeps around a widget's content on systems
// that have content margins (17.0 on), unless the widget turns them off.
inline constexpr double kWidgetContentMargin = 16;

// The entry's view laid out as the widget host shows it: at the display
// size, for the entry's date, in the family's environment, inside the
// content margins where the system and the widget have them.
view::RenderTree layoutEntry(const WidgetConfiguration& widget, const WidgetEntry& entry, WidgetFamily family,
                             Size displaySize, const view::LayoutServices& services = view::LayoutServices::defaults());

}  // namespace platform
