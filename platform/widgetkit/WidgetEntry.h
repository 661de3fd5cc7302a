#pragma once

#include "TimelineReloadPolicy.h"
#include "platform/foundation/Date.h"
#include "platform/viewkit/View.h"

#include <functional>
#include <vector>

namespace platform {

// An entry of any widget as the widget host handles it: its date and the
// widget's view of it, made when the host lays the entry out.
struct WidgetEntry {
    Date date;
    std::function<view::View()> view;
};

struct WidgetTimeline {
    std::vector<WidgetEntry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

}  // namespace platform
