/*
 * Lays out one widget entry the way the host shows it, with the entry's date, the display size and
 * the family in the environment.
 */
#include "WidgetEntryLayout.h"

#include "WidgetEnvironment.h"
#include "platform/foundation/ProcessInfo.h"

namespace platform {

view::RenderTree layoutEntry(const WidgetConfiguration& widget, const WidgetEntry& entry, WidgetFamily family,
                             Size displaySize, const view::LayoutServices& services) {
    view::Environment environment;
    environment.setDisplaySize(displaySize);
    environment.setDate(entry.date);
    environment.setValue<WidgetFamilyKey>(family);

    // An entry without a view lays out as an empty view.
    view::View content = entry.view ? entry.view() : view::EmptyView();
    if (isOSVersionAtLeast(17, 0) && !widget.isContentMarginsDisabled())
        content = content.padding(kWidgetContentMargin);
    return view::layout(content, displaySize, environment, services);
}

}  // namespace platform
