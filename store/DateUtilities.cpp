/*
 * Computes times within a day by rebuilding the date from the current calendar's year, month and
 * day with a chosen hour and minute, and falls back to the input when the calendar cannot split or
 * rebuild it. Day offsets compare the starts of two days, so the time of day never counts. The
 * day-and-month text puts a localized today, tomorrow or yesterday word before a locale-ordered
 * month and day.
 */
#include "store/DateUtilities.h"

#include "store/Localizable.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

#include <optional>

namespace vimo {
namespace {

// Seconds are set to 0 as well: endOfDay of 5 March 15:40:27 gives 5 March 23:59:00.
platform::Date atTimeOfDay(platform::Date date, int hour, int minute) {
    platform::Calendar calendar = platform::Calendar::current();
    std::optional<platform::DateComponents> fields = calendar.components(date);
    if (!fields) return date;
    return calendar.dateFromComponents({fields->year, fields->month, fields->day, hour, minute, 0, 0}).value_or(date);
}

}  // namespace

platform::Date beginOfDay(platform::Date date) { return atTimeOfDay(date, 0, 0); }
platform::Date endOfDay(platform::Date date) { return atTimeOfDay(date, 23, 59); }
platform::Date dayDate(platform::Date date) { return atTimeOfDay(date, 0, 0); }
platform::Date exportDate(platform::Date date) { return atTimeOfDay(date, 12, 0); }

int64_t dayOffsetFromNow(platform::Date date) { return dayOffsetFromDate(date, platform::Clock::now()); }

int64_t dayOffsetFromDate(platform::Date date, platform::Date fromDate) {
    // With both dates moved to their day's start, 5 March 23:00 from 5 March 01:00 is 0; a failed
    // count gives 0.
    return platform::Calendar::current().daysBetween(beginOfDay(fromDate), beginOfDay(date)).value_or(0);
}

std::string formattedDayAndMonth(platform::Date date) {
    platform::Calendar calendar = platform::Calendar::current();
    std::optional<std::string> prefix;
    if (calendar.isDateInToday(date)) prefix = localized("today");
    else if (calendar.isDateInTomorrow(date)) prefix = localized("tomorrow");
    else if (calendar.isDateInYesterday(date)) prefix = localized("yesterday");

    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::current());
    // A template rather than a fixed format, so the formatter orders month and day for the locale,
    // such as "March 5" or "5 March".
    formatter.setLocalizedDateFormatFromTemplate("MMMMd");
    std::string dayAndMonth = formatter.string(date);
    if (!prefix) return dayAndMonth;
    return platform::format("%@, %@", {*prefix, dayAndMonth});
}

}  // namespace vimo
