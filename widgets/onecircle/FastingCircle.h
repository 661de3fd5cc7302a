#pragma once

#include "widgets/common/FastingCircleState.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// The one-circle widget's fasting ring: the fast (or the feeding window) with
// its goal, a live timer and the remaining label, a stop or start icon in the
// bottom-trailing corner, and a tap that opens the fasting screen.
struct FastingCircle {
    FastingCircle(double progressPct, std::string descriptionText, std::string remainingText,
                  std::optional<platform::Date> timerDate, FastingCircleState state);

    double progressPct = 0;
    std::string descriptionText;
    std::string remainingText;
    std::optional<platform::Date> timerDate;
    FastingCircleState state = FastingCircleState::none;
    double overloadPct = 0;
    std::string fastingTitle;
    std::string feedingTitle;
    platform::Color backFastingColor;
    platform::Color backFeedingColor;
    platform::Color segmentFastingColor;
    platform::Color segmentFeedingColor;
    platform::Url fastingOpenUrl;
    platform::view::Image closeIcon;
    platform::view::Image playIcon;

    platform::view::View body() const;
};

}  // namespace vimo
