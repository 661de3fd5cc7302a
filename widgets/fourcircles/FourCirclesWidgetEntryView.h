#pragma once

#include "widgets/fourcircles/FourCirclesEntry.h"

#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

namespace vimo {

// The face of the family the host shows the widget in (read from the view
// environment), padded, over the widget's background. A family the widget
// does not support draws nothing at all.
struct FourCirclesWidgetEntryView {
    FourCirclesEntry entry;
    double padding = 0;
    platform::Color bgColor;

    platform::view::View body() const;
};

}  // namespace vimo
