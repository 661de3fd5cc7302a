#pragma once

#include "Date.h"
#include "Locale.h"
#include "TimeZone.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace platform {

// The wall-clock fields of an instant in a calendar's zone. Years before the
// common era continue downwards through 0 (1 BC). weekday runs from 1 (Sunday)
// to 7 (Saturday) and is ignored when a date is built.
struct DateComponents {
    int year = 1;
    int month = 1;  // 1 = January
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// The Gregorian calendar in a time zone, for day boundaries and day arithmetic
// that follow the zone's daylight-saving changes. Operations that can fail
// (an instant beyond the calendar's range, fields out of range) give none.
class Calendar {
public:
    Calendar(TimeZone zone, Locale locale);
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    // In the device's current time zone and locale.
    static Calendar current();

    const TimeZone& timeZone() const { return zone_; }
    void setTimeZone(TimeZone zone);
    Calendar withTimeZone(TimeZone zone) const;
    // The locale decides the language of formatters that take this calendar.
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);

    std::optional<DateComponents> components(Date date) const;
    // Fields outside their range (month 13, 30 February, hour 24) give none. A
    // wall-clock time that a daylight-saving change skips moves forward by the
    // gap (02:30 becomes 03:30); one that it repeats is its first occurrence.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;

    // The first instant of the date's day: midnight, or the moment the day
    // starts when a daylight-saving change skips midnight.
    std::optional<Date> startOfDay(Date date) const;
    // Calendar days, not 24-hour steps: the wall-clock time stays, so a day
    // with a daylight-saving change is 23 or 25 hours long.
    std::optional<Date> dateByAddingDays(int days, Date date) const;

    // Relative to the device clock.
    bool isDateInToday(Date date) const;
    bool isDateInTomorrow(Date date) const;
    bool isDateInYesterday(Date date) const;
    // Whether both instants fall on the same day in this calendar.
    bool isDate(Date date, Date inSameDayAsDate) const;
    // Whole calendar days from the start of from's day to the start of to's
    // day; negative when to lies earlier. 5 March from 1 March is 4.
    std::optional<int> daysBetween(Date from, Date to) const;

    // A fresh ICU calendar in this zone and locale, for formatters to compute with.
    std::unique_ptr<icu::Calendar> makeIcuCalendar() const;

private:
    std::optional<int> dayOffsetFromToday(Date date) const;

    TimeZone zone_;
    Locale locale_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace platform
