#pragma once

#include "platform/foundation/Date.h"

#include <cstdint>
#include <string>

namespace vimo {

// Day boundaries and day offsets in the device's current calendar and time
// zone. An instant the calendar cannot hold comes back unchanged (and its
// offsets are 0), so a query built from it still has a bound.

// Midnight at the start of the date's day (on a day whose midnight a
// daylight-saving change skips, the first moment of the day).
platform::Date beginOfDay(platform::Date date);
// 23:59:00 of the date's day, not 23:59:59: the store's day queries end there.
platform::Date endOfDay(platform::Date date);
// 00:00:00 of the date's day.
platform::Date dayDate(platform::Date date);
// 12:00:00 of the date's day, a time that no daylight-saving change moves.
platform::Date exportDate(platform::Date date);

// Whole calendar days from today to the date's day: 1 for any time tomorrow.
int64_t dayOffsetFromNow(platform::Date date);
// Whole calendar days from the other date's day to the date's day: 1 March
// from 5 March is -4.
int64_t dayOffsetFromDate(platform::Date date, platform::Date fromDate);

// "Today, March 5" (the words from the main bundle's default table), or only
// "March 5" for a day that is not today, tomorrow or yesterday.
std::string formattedDayAndMonth(platform::Date date);

}  // namespace vimo
