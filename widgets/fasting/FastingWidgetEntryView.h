#pragma once

#include "widgets/fasting/FastingEntry.h"

#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

namespace vimo {

// The face of one entry for the family it is shown in, padded, on the widget
// background; nothing at all in a family the widget does not support.
struct FastingWidgetEntryView {
    explicit FastingWidgetEntryView(FastingEntry entry);

    FastingEntry entry;
    double padding = 15;
    platform::Color bgColor;

    platform::view::View body() const;
};

}  // namespace vimo
