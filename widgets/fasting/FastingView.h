#pragma once

#include "widgets/common/FastingCircleState.h"
#include "widgets/common/FastingViewState.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// The fasting widget's medium face: a title and the remaining time above the
// line; the elapsed time, the share of the goal and a link below it.
struct FastingView {
    explicit FastingView(const FastingBigViewState& state);

    std::string titleText;
    // Hidden when empty.
    std::string remainingText;
    std::optional<platform::Date> remainingDate;
    double linePct = 0;
    // Hidden when empty.
    std::string elapsedText;
    std::optional<platform::Date> elapsedDate;
    std::string linkText;
    std::string percentText;
    platform::Url fastingOpenURL;
    FastingCircleState lineState = FastingCircleState::fasting;
    double lineWidth = 20;

    platform::view::View body() const;
};

}  // namespace vimo
