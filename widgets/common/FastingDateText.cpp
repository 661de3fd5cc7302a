/*
 * Writes a fast's start or end as a day word and a clock time joined by a comma.
 */
#include "widgets/common/FastingDateText.h"

#include "widgetdata/DateHelpers.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

namespace vimo {
namespace {

// Uses the device's locale and zone, and the "jj:mm" template lets the hour follow the locale's
// 12- or 24-hour choice.
std::string localClockText(platform::Date date) {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::current());
    formatter.setTimeZone(platform::TimeZone::current());
    formatter.setLocalizedDateFormatFromTemplate("jj:mm");
    return formatter.string(date);
}

}  // namespace

std::string fastingDateText(platform::Date date, float offset, platform::Date reference) {
    // An exact float comparison with the device's current offset; when they are equal, 0 is passed
    // to relativeDayText instead of the offset.
    bool isDeviceZone = offset == currentZoneOffsetHours();
    std::string day = relativeDayText(reference, date, isDeviceZone ? 0.0f : offset);
    // When shifting to the offset leaves the date unchanged, the device's clock text is used;
    // otherwise the time is written with its offset.
    std::string time =
        shiftToOffset(date, offset) == date ? localClockText(date) : timeWithOffsetText(date, offset);
    return day + ", " + time;
}

}  // namespace vimo
