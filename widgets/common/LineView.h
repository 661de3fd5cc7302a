#pragma once

#include "platform/foundation/Date.h"
#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// A horizontal progress bar with round ends and a short text inside it: a
// bold value (or a live timer) and a caption. As high as its line width; the
// round ends stay within the width offered.
struct LineView {
    // Drawn as given: the callers cap it at 1.
    double pct = 0;
    std::string highlightedValueText;
    // Replaces the value text with a live timer when present.
    std::optional<platform::Date> valueTimerDate;
    std::string describeText;
    double lineWidth = 0;
    platform::Color progressColor;
    platform::Color backgroundColor;

    platform::view::View body() const;
};

}  // namespace vimo
