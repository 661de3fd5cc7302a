#pragma once

#include "widgets/onecircle/OneCircleEntry.h"

#include "platform/viewkit/View.h"

namespace vimo {

// The circle of the entry's option, carbs when none or an unknown one is
// chosen, padded, over the widget's background.
struct OneCircleWidgetEntryView {
    OneCircleEntry entry;
    double padding = 0;

    platform::view::View body() const;
};

}  // namespace vimo
