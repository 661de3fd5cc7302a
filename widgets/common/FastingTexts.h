#pragma once

#include "widgets/common/FastingCircleState.h"

#include "widgetdata/FourCirclesWidgetData.h"

#include <optional>
#include <string>

namespace vimo {

// The fasting ring of the one-circle widget and the fasting line of the
// four-circles widget. Without data, or without a fast, everything is empty,
// 0 or none.

// The fast's progress at the record's moment, at most 1; 0 until a timeline
// entry stamps the record. Shown whether or not the fasting widget is on.
double fastingPercent(const std::optional<FourCirclesWidgetData>& data);
double fastingLinePercent(const std::optional<FourCirclesWidgetData>& data);
double fastingRingPercent(const std::optional<FourCirclesWidgetData>& data);

// The line keeps showing an ended fast as a fast; the ring shows none for it.
// Both show none while the fasting widget is switched off.
FastingCircleState fastingLineState(const std::optional<FourCirclesWidgetData>& data);
FastingCircleState fastingRingState(const std::optional<FourCirclesWidgetData>& data);

// "since last fast" after an ended fast, else "remaining" until the end and
// "extra time" from the end on (at the record's moment, or now without one).
std::string fastingLineLabel(const std::optional<FourCirclesWidgetData>& data);

// The fast's goal in the user's language: "16 hours"; empty without a goal.
std::string fastingGoalHoursText(const std::optional<FourCirclesWidgetData>& data);

}  // namespace vimo
