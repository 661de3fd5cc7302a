#pragma once

#include "widgets/water/WaterEntry.h"

#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

namespace vimo {

// The face of one entry, padded, on the widget background.
struct WaterWidgetEntryView {
    explicit WaterWidgetEntryView(WaterEntry entry);

    WaterEntry entry;
    double padding = 15;
    platform::Color bgColor;

    platform::view::View body() const;
};

}  // namespace vimo
