#pragma once

#include "widgets/common/FastingCircleState.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/viewkit/View.h"

#include <optional>
#include <string>

namespace vimo {

// The water progress bar as a link into the host app.
struct WaterLine {
    double pct = 0;
    std::string valueText;
    std::string describeText;
    double lineWidth = 0;
    platform::Color waterEmptyColor;
    platform::Color waterProgressColor;
    platform::Url waterUrl;

    platform::view::View body() const;
};

// The fasting progress bar as a link into the host app, in the fasting or
// the feeding colours; with no fast it keeps its place but shows nothing.
struct FastingLine {
    FastingLine(double pct, FastingCircleState state, std::optional<platform::Date> valueTimerDate,
                std::string describeText, platform::Url fastingURL, platform::Color fastingColor, double lineWidth);

    double pct = 0;
    FastingCircleState state = FastingCircleState::none;
    std::optional<platform::Date> valueTimerDate;
    std::string describeText;
    platform::Url fastingURL;
    platform::Color fastingColor;
    double lineWidth = 0;
    platform::Color feedingColor;
    platform::Color backgroundFastingColor;
    platform::Color backgroundFeedingColor;

    platform::view::View body() const;
};

}  // namespace vimo
