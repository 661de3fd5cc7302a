#pragma once

#include "widgets/common/FastingCircleState.h"
#include "widgets/common/FastingViewState.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// The fasting widget's small face: the elapsed text with its timer above the
// line, the remaining text with its timer below it, and a corner icon that
// tells what a tap does (start a fast, or end the running one).
struct FastingSmallView {
    explicit FastingSmallView(const FastingSmallViewState& state);

    std::string elapsedText;
    std::optional<platform::Date> elapsedDate;
    std::string remainingText;
    std::optional<platform::Date> remainingDate;
    double linePct = 0;
    std::string linkIconId;
    std::optional<platform::Url> fastingURL;
    FastingCircleState lineState = FastingCircleState::fasting;
    // Smaller for an ended fast, whose upper text is a headline over a timer.
    double elapsedFontSize = 16;
    double lineWidth = 20;

    platform::view::View body() const;
};

}  // namespace vimo
