#include "widgetdata/DateHelpers.h"

#include "widgetdata/Localization.h"
#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"

#include <cmath>
#include <optional>

namespace vimo {
namespace {

std::string localizedDayWord(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

// Device locale and zone on purpose: the day words follow the user's language
// but the date follows the device's conventions.
std::string formattedDate(platform::Date date, std::string_view dateTemplate) {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::current());
    formatter.setTimeZone(platform::TimeZone::current());
    formatter.setLocalizedDateFormatFromTemplate(dateTemplate);
    return formatter.string(date);
}

// A zone of the offset's whole hours; none for an offset no zone can have.
std::optional<platform::TimeZone> zoneOfWholeHours(float offset) {
    if (!std::isfinite(offset) || std::fabs(offset) > 24) return std::nullopt;
    return platform::TimeZone::forSecondsFromGMT(static_cast<int>(truncatedInteger(offset)) * 3600);
}

}  // namespace

platform::Date startOfDay(platform::Date date) {
    return platform::Calendar::current().startOfDay(date).value_or(date);
}

platform::Date nextDay(platform::Date date) {
    if (auto next = platform::Calendar::current().dateByAddingDays(1, date)) return *next;
    return platform::Clock::now();
}

float currentZoneOffsetHours() {
    return static_cast<float>(platform::TimeZone::current().secondsFromGMT(platform::Clock::now())) / 3600.0f;
}

std::string relativeDayText(platform::Date reference, platform::Date date, float offset) {
    platform::Calendar calendar = platform::Calendar::current();
    if (offset == 0) {
        if (!calendar.isDateInToday(reference)) return formattedDate(date, "MMMMd");
    } else if (std::optional<platform::TimeZone> zone = zoneOfWholeHours(offset)) {
        calendar.setTimeZone(*zone);
    }
    // isDateInToday compares with the current moment, which is what the
    // non-zero offset asks for and what the zero offset has already checked
    // for the reference.
    if (calendar.isDateInToday(date)) return localizedDayWord("today");
    if (calendar.isDateInTomorrow(date)) return localizedDayWord("tomorrow");
    if (calendar.isDateInYesterday(date)) return localizedDayWord("yesterday");
    return formattedDate(date, "MMMMd");
}

std::string timeWithOffsetText(platform::Date date, float offset) {
    std::string text = formattedDate(shiftToOffset(date, offset), "jj:mm") + " GMT";
    if (offset >= 0) text += "+";
    return text + std::to_string(truncatedInteger(offset));
}

platform::Date shiftToOffset(platform::Date date, float offset) {
    float current = currentZoneOffsetHours();
    if (offset == current) return date;
    // Both products in single precision, as the host app computes them.
    float currentSeconds = current * 3600.0f;
    float offsetSeconds = offset * 3600.0f;
    return platform::Date(date.timeIntervalSinceReferenceDate() - static_cast<double>(currentSeconds) +
                          static_cast<double>(offsetSeconds));
}

}  // namespace vimo
