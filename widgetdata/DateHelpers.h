#pragma once

#include "platform/foundation/Date.h"

#include <string>

namespace vimo {

// Day boundaries and day and clock texts in the device's current calendar,
// time zone and locale. Offsets are hours east of GMT, as the host app
// records a fast's zone (5.5 for +05:30).

// Midnight at the start of the date's day; the date itself when the calendar
// cannot hold it.
platform::Date startOfDay(platform::Date date);
// The same time one calendar day later (23 or 25 hours across a
// daylight-saving change); now when the calendar cannot hold the date.
platform::Date nextDay(platform::Date date);

// The current zone's offset from GMT now, in hours, as the 32-bit float that
// the host app's offsets are compared with: 5.5 for +05:30.
float currentZoneOffsetHours();

// "today", "tomorrow" or "yesterday" in the user's language, else the day and
// month in the device's locale ("March 5"). With offset 0 the words are used
// only while the reference date lies in today; with another offset they are
// worked out in a zone of the offset's whole hours, whatever the reference.
std::string relativeDayText(platform::Date reference, platform::Date date, float offset);

// The wall-clock time of the date in the zone of the offset, with that
// offset's whole hours: "9:30 PM GMT+5" (device locale).
std::string timeWithOffsetText(platform::Date date, float offset);

// Moves the date by the difference between the offset and the current
// zone's, so that shown in the device's zone it reads as the wall-clock time
// in the zone of the offset. Unchanged when the offsets agree.
platform::Date shiftToOffset(platform::Date date, float offset);

}  // namespace vimo
