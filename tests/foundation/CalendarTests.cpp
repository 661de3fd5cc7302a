/*
 * Tests platform::Calendar on day arithmetic and on converting between instants and local date
 * components in several time zones. It covers daylight-saving transition days, wall-clock times
 * that are skipped or repeated, half-hour offset zones, invalid input, and
 * today/tomorrow/yesterday against a scoped clock. It also covers day counts and calendar copies
 * that change zone. Instants are written in UTC and the expected local times are worked out by
 * hand, with every calendar built with an en_US locale.
 */
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Calendar;
using platform::Date;
using platform::DateComponents;
using platform::Locale;
using platform::TimeZone;

namespace {

Date at(const char* iso) { return *Date::fromISO8601(iso); }

Calendar calendarIn(const char* zone) { return Calendar(*TimeZone::withIdentifier(zone), Locale("en_US")); }

// For the spring Berlin case this gives 23.
double hours(Date from, Date to) { return to.timeIntervalSince(from) / 3600; }

}  // namespace

// The days on which the clocks change are where day arithmetic by fixed 24-hour
// steps goes wrong.
TEST(Calendar, DaylightSavingDays) {
    // For Berlin in spring, midnight on 29 March is 23:00Z on the 28th (UTC+1), and the next
    // midnight is 22:00Z on the 29th (UTC+2), which makes a 23-hour day.
    struct Case {
        const char* zone;
        const char* noonBefore;    // 12:00 local on the day before the change
        const char* dayStart;      // 00:00 local on the day of the change
        const char* nextDayStart;  // 00:00 local on the day after
        double dayHours;
    } cases[] = {
        {"Europe/Berlin", "2026-03-28T11:00:00Z", "2026-03-28T23:00:00Z", "2026-03-29T22:00:00Z", 23},
        {"Europe/Berlin", "2026-10-24T10:00:00Z", "2026-10-24T22:00:00Z", "2026-10-25T23:00:00Z", 25},
        {"America/New_York", "2026-03-07T17:00:00Z", "2026-03-08T05:00:00Z", "2026-03-09T04:00:00Z", 23},
        {"America/New_York", "2026-10-31T16:00:00Z", "2026-11-01T04:00:00Z", "2026-11-02T05:00:00Z", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.dayStart);
        Calendar calendar = calendarIn(c.zone);
        Date dayStart = at(c.dayStart);
        Date nextDayStart = at(c.nextDayStart);

        // The probes are the day's start, its last second (dayHours*3600-1 seconds later) and 12
        // hours in; each must map back to the same day start.
        for (Date inDay : {dayStart, dayStart.addingTimeInterval(c.dayHours * 3600 - 1),
                           dayStart.addingTimeInterval(12 * 3600)}) {
            EXPECT_EQ(calendar.startOfDay(inDay), dayStart) << inDay.iso8601();
            EXPECT_TRUE(calendar.isDate(inDay, dayStart)) << inDay.iso8601();
        }
        EXPECT_EQ(calendar.startOfDay(nextDayStart), nextDayStart);
        EXPECT_FALSE(calendar.isDate(nextDayStart, dayStart));
        EXPECT_EQ(hours(dayStart, nextDayStart), c.dayHours);

        // One calendar day keeps the wall-clock time, so the step is the day's length.
        EXPECT_EQ(calendar.dateByAddingDays(1, dayStart), nextDayStart);
        Date noonBefore = at(c.noonBefore);
        // Adding a day from noon keeps 12:00 local, so the elapsed time is the day's length, e.g.
        // 23 hours, and subtracting a day returns the starting instant.
        auto noonOnDay = calendar.dateByAddingDays(1, noonBefore);
        ASSERT_TRUE(noonOnDay);
        EXPECT_EQ(hours(noonBefore, *noonOnDay), c.dayHours);
        EXPECT_EQ(calendar.components(*noonOnDay)->hour, 12);
        EXPECT_EQ(calendar.dateByAddingDays(-1, *noonOnDay), noonBefore);
        // From noon the day before to the next day's start crosses two midnights, e.g. in Berlin
        // from 28 March 12:00 to 30 March 00:00.
        EXPECT_EQ(calendar.daysBetween(noonBefore, nextDayStart), 2);
    }
}

TEST(Calendar, WallClockTimesThatDaylightSavingSkipsOrRepeats) {
    Calendar berlin = calendarIn("Europe/Berlin");
    // 02:30 does not exist on 29 March: it moves on by the gap.
    EXPECT_EQ(berlin.dateFromComponents({2026, 3, 29, 2, 30, 0}), at("2026-03-29T01:30:00Z"));
    // 02:30 CET on 28 March (01:30Z) plus one day lands in the gap and moves on to 03:30 CEST, the
    // same 01:30Z instant as above.
    EXPECT_EQ(berlin.dateByAddingDays(1, at("2026-03-28T01:30:00Z")), at("2026-03-29T01:30:00Z"));
    // 02:30 happens twice on 25 October: the first one, still in summer time.
    EXPECT_EQ(berlin.dateFromComponents({2026, 10, 25, 2, 30, 0}), at("2026-10-25T00:30:00Z"));
}

// In January Kolkata is UTC+5:30 and St. John's is UTC-3:30. For example, 18:30Z becomes midnight
// of the next day in Kolkata, with the weekday moving from 5 to 6.
TEST(Calendar, ComponentsInHalfHourZones) {
    struct Case {
        const char* zone;
        const char* instant;
        DateComponents expected;
    } cases[] = {
        // 2026-01-15 is a Thursday (weekday 5).
        {"Asia/Kolkata", "2026-01-15T12:00:00Z", {2026, 1, 15, 17, 30, 0, 5}},
        {"Asia/Kolkata", "2026-01-15T18:30:00Z", {2026, 1, 16, 0, 0, 0, 6}},
        {"America/St_Johns", "2026-01-15T12:00:05Z", {2026, 1, 15, 8, 30, 5, 5}},
        {"America/St_Johns", "2026-01-15T03:29:59Z", {2026, 1, 14, 23, 59, 59, 4}},
        {"GMT", "2024-02-29T23:59:59Z", {2024, 2, 29, 23, 59, 59, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        Calendar calendar = calendarIn(c.zone);
        auto components = calendar.components(at(c.instant));
        ASSERT_TRUE(components);
        EXPECT_EQ(*components, c.expected);
        DateComponents withoutWeekday = c.expected;
        // Weekday is derived output, so the round trip passes 0 and must still rebuild the same
        // instant.
        withoutWeekday.weekday = 0;
        EXPECT_EQ(calendar.dateFromComponents(withoutWeekday), at(c.instant));
    }
    // 18:29:59Z is 23:59:59 on 15 January in Kolkata, so that day started at 18:30Z on the 14th.
    EXPECT_EQ(calendarIn("Asia/Kolkata").startOfDay(at("2026-01-15T18:29:59Z")), at("2026-01-14T18:30:00Z"));
    // 12:00Z is 08:30 in St. John's, so local midnight was 03:30Z.
    EXPECT_EQ(calendarIn("America/St_Johns").startOfDay(at("2026-01-15T12:00:00Z")), at("2026-01-15T03:30:00Z"));
}

// Components out of range give none: a month outside 1 to 12, 29 February 2026 (not a leap year),
// day 0, hour 24, minute or second 60, and negative values. 2024-02-29 is accepted.
TEST(Calendar, InvalidInputGivesNone) {
    Calendar calendar = calendarIn("Europe/Berlin");
    DateComponents invalid[] = {
        {2026, 13, 1}, {2026, 0, 1}, {2026, 2, 29}, {2024, 2, 30}, {2026, 4, 31}, {2026, 1, 0},
        {2026, 1, 1, 24}, {2026, 1, 1, -1}, {2026, 1, 1, 0, 60}, {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, 0, 0, -1},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        EXPECT_FALSE(calendar.dateFromComponents(c));
    }
    EXPECT_TRUE(calendar.dateFromComponents({2024, 2, 29}));

    // NaN, the infinities and 1e300 seconds make every operation give none or false, and isDate is
    // false even when comparing a date with itself.
    for (double seconds : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 1e300}) {
        SCOPED_TRACE(seconds);
        Date date(seconds);
        EXPECT_FALSE(calendar.components(date));
        EXPECT_FALSE(calendar.startOfDay(date));
        EXPECT_FALSE(calendar.dateByAddingDays(1, date));
        EXPECT_FALSE(calendar.daysBetween(date, Date()));
        EXPECT_FALSE(calendar.isDate(date, date));
    }
}

// With today being 6 March in Kolkata, 18:29:59Z on 4 March is 23:59:59 on 4 March there, two days
// back, so it is none of the three. In St. John's, 03:30Z on 7 March is the day after tomorrow.
TEST(Calendar, TodayTomorrowYesterdayFollowTheCalendarsZone) {
    // 20:00 UTC on 5 March is already 01:30 on 6 March in Kolkata, and 16:30
    // on 5 March in St. John's.
    platform::ScopedClock clock(at("2026-03-05T20:00:00Z"));
    struct Case {
        const char* zone;
        const char* instant;
        int offset;  // days from today; 9 for none of the three
    } cases[] = {
        {"Asia/Kolkata", "2026-03-05T18:30:00Z", 0},
        {"Asia/Kolkata", "2026-03-05T18:29:59Z", -1},
        {"Asia/Kolkata", "2026-03-06T18:30:00Z", 1},
        {"Asia/Kolkata", "2026-03-04T18:29:59Z", 9},
        {"America/St_Johns", "2026-03-05T03:30:00Z", 0},
        {"America/St_Johns", "2026-03-05T03:29:59Z", -1},
        {"America/St_Johns", "2026-03-06T03:30:00Z", 1},
        {"America/St_Johns", "2026-03-07T03:30:00Z", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        Calendar calendar = calendarIn(c.zone);
        Date date = at(c.instant);
        EXPECT_EQ(calendar.isDateInToday(date), c.offset == 0);
        EXPECT_EQ(calendar.isDateInTomorrow(date), c.offset == 1);
        EXPECT_EQ(calendar.isDateInYesterday(date), c.offset == -1);
    }
}

// Counts local midnights crossed, with a negative sign when going backwards. Before 29 March
// Berlin is UTC+1, so 22:59:59Z to 23:00Z crosses midnight and counts as 1. Spans over clock
// changes, a leap day or a year end count whole days.
TEST(Calendar, DaysBetweenDayStarts) {
    Calendar calendar = calendarIn("Europe/Berlin");
    struct Case {
        const char* from;
        const char* to;
        int days;
    } cases[] = {
        {"2026-03-01T12:00:00Z", "2026-03-05T08:00:00Z", 4},
        {"2026-03-05T08:00:00Z", "2026-03-01T12:00:00Z", -4},
        {"2026-03-05T22:59:59Z", "2026-03-05T23:00:00Z", 1},  // one second, but midnight in Berlin
        {"2026-03-05T00:00:00Z", "2026-03-05T22:59:59Z", 0},
        {"2026-03-28T12:00:00Z", "2026-03-30T12:00:00Z", 2},
        {"2026-10-24T12:00:00Z", "2026-10-26T12:00:00Z", 2},
        {"2024-02-28T12:00:00Z", "2024-03-01T12:00:00Z", 2},
        {"2025-12-31T12:00:00Z", "2026-01-01T12:00:00Z", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(calendar.daysBetween(at(c.from), at(c.to)), c.days);
    }
}

// current takes its zone and locale from the scoped settings. withTimeZone returns a calendar with
// the new zone and the same locale, leaving the original at St. John's time (12:00Z is 08:30
// there).
TEST(Calendar, CurrentAndCopiesWithAnotherZone) {
    platform::ScopedTimeZone zone("America/St_Johns");
    platform::ScopedLocale locale("de_DE");
    Calendar current = Calendar::current();
    EXPECT_EQ(current.timeZone().identifier(), "America/St_Johns");
    EXPECT_EQ(current.locale().identifier(), "de_DE");

    Date instant = at("2026-01-15T12:00:00Z");
    Calendar shifted = current.withTimeZone(*TimeZone::forSecondsFromGMT(3 * 3600));
    EXPECT_EQ(shifted.components(instant)->hour, 15);
    EXPECT_EQ(shifted.locale().identifier(), "de_DE");
    // The original keeps its zone.
    EXPECT_EQ(current.components(instant)->hour, 8);
    EXPECT_EQ(current.components(instant)->minute, 30);

    // Calendar copies are values, so setTimeZone on the copy leaves shifted at 15:00.
    Calendar copy = shifted;
    copy.setTimeZone(TimeZone::gmt());
    EXPECT_EQ(copy.components(instant)->hour, 12);
    EXPECT_EQ(shifted.components(instant)->hour, 15);
}
