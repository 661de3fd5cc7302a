#pragma once

#include "widgets/common/FastingCircleState.h"

#include "platform/foundation/Date.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// The one-circle widget's fasting centre: the title, then the goal (while a
// fast or feeding window runs), a live timer and the remaining label.
struct BigFastingView {
    std::string title;
    std::optional<std::string> descriptionValueText;
    std::optional<std::string> remainingText;
    // Absent: a still "00:00:00".
    std::optional<platform::Date> timerDate;
    FastingCircleState fastingState = FastingCircleState::none;

    platform::view::View body() const;
};

}  // namespace vimo
