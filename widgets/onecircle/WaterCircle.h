#pragma once

#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

#include <cstdint>
#include <string>

namespace vimo {

// The one-circle widget's water ring: the amounts drunk and left with the
// share of the goal, a plus icon in the bottom-trailing corner, and a tap
// that opens the water screen.
struct WaterCircle {
    WaterCircle(double progressPct, std::string currentValue, std::string leftValue, std::string leftText,
                int64_t percents);

    double progressPct = 0;
    std::string currentValue;
    std::string leftValue;
    std::string leftText;
    int64_t percents = 0;
    double overloadPct = 0;
    std::string title;
    std::string percentsText;
    std::string eatenText;
    platform::Color backCircleColor;
    platform::Color segmentCircleColor;
    platform::Url waterUrl;

    platform::view::View body() const;
};

}  // namespace vimo
