/*
 * Checks the date helpers against fixed instants under chosen time zones, clocks, languages and
 * locales. Each of these is set by a scoped helper for the length of one loop body or test, so day
 * boundaries, calendar-day offsets and day labels can be checked across daylight-saving changes.
 */
#include "store/DateUtilities.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

using platform::Date;

namespace {

// Parses an ISO-8601 instant; a bad string records a test failure but returns a default Date, so
// the case still runs.
Date at(const char* iso) {
    std::optional<Date> date = Date::fromISO8601(iso);
    if (!date) ADD_FAILURE() << "bad instant " << iso;
    return date.value_or(Date());
}

TEST(DateUtilities, DayBoundariesFollowTheZoneAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        const char* instant;
        const char* begin;
        const char* end;
        const char* noon;
    };
    const Case cases[] = {
        {"GMT", "2026-03-05T08:30:00Z", "2026-03-05T00:00:00Z", "2026-03-05T23:59:00Z", "2026-03-05T12:00:00Z"},
        // The day the clocks go forward has 23 hours; the one they go back 25.
        {"Europe/Berlin", "2026-03-29T15:00:00Z", "2026-03-28T23:00:00Z", "2026-03-29T21:59:00Z",
         "2026-03-29T10:00:00Z"},
        {"Europe/Berlin", "2026-10-25T01:30:00Z", "2026-10-24T22:00:00Z", "2026-10-25T22:59:00Z",
         "2026-10-25T11:00:00Z"},
        // Midnight did not exist that day: the day began at 01:00.
        {"America/Sao_Paulo", "2018-11-04T15:00:00Z", "2018-11-04T03:00:00Z", "2018-11-05T01:59:00Z",
         "2018-11-04T14:00:00Z"},
        {"Asia/Kolkata", "2026-03-05T20:00:00Z", "2026-03-05T18:30:00Z", "2026-03-06T18:29:00Z",
         "2026-03-06T06:30:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        platform::ScopedTimeZone zone(c.zone);
        Date date = at(c.instant);
        // In Berlin on the day the clocks go forward, 00:00 local is 23:00 UTC the evening before
        // and 23:59 local is 21:59 UTC. In Kolkata, 20:00 UTC is already 01:30 the next local day,
        // so that day begins at 18:30 UTC.
        EXPECT_EQ(vimo::beginOfDay(date).iso8601(), c.begin);
        EXPECT_EQ(vimo::dayDate(date).iso8601(), c.begin);
        EXPECT_EQ(vimo::endOfDay(date).iso8601(), c.end);
        // exportDate is local noon of the same day; for example, 12:00 summer time in Berlin is
        // 10:00 UTC.
        EXPECT_EQ(vimo::exportDate(date).iso8601(), c.noon);
    }
}

// Offsets count calendar days in the local zone, not 24-hour spans.
TEST(DateUtilities, DayOffsetsCountCalendarDays) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    struct Case {
        const char* name;
        const char* now;
        const char* date;
        int64_t expected;
    };
    const Case cases[] = {
        {"later today", "2026-03-05T08:00:00Z", "2026-03-05T22:00:00Z", 0},
        {"a minute after midnight", "2026-03-05T22:58:00Z", "2026-03-05T23:01:00Z", 1},
        {"yesterday evening", "2026-03-05T08:00:00Z", "2026-03-04T20:00:00Z", -1},
        {"the 23-hour day is one day", "2026-03-28T12:00:00Z", "2026-03-29T21:30:00Z", 1},
        {"over the 25-hour day", "2026-10-24T23:00:00Z", "2026-10-26T23:30:00Z", 2},
        {"two weeks", "2026-03-05T08:00:00Z", "2026-03-19T08:00:00Z", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedClock clock(at(c.now));
        // Both forms must agree, and dayOffsetFromNow reads the scoped clock. In Berlin, 23:58
        // local to 00:01 the next day is one day after three minutes. 13:00 local to 23:30 the
        // following day, across the 23-hour day, is also one.
        EXPECT_EQ(vimo::dayOffsetFromNow(at(c.date)), c.expected);
        EXPECT_EQ(vimo::dayOffsetFromDate(at(c.date), at(c.now)), c.expected);
    }
    // The sign is the first date minus the second, so a date four days before the reference gives
    // -4.
    EXPECT_EQ(vimo::dayOffsetFromDate(at("2026-03-01T12:00:00Z"), at("2026-03-05T12:00:00Z")), -4);
}

// Nearby days get a localized Today, Tomorrow or Yesterday prefix; other days show only the day
// and month in the locale's format.
TEST(DateUtilities, FormattedDayAndMonthPrefixesTheDayWord) {
    vimo::test::TestBundle bundle;
    platform::ScopedTimeZone zone("Europe/Berlin");
    platform::ScopedClock clock(at("2026-03-05T10:00:00Z"));
    struct Case {
        const char* language;
        const char* locale;
        const char* date;
        const char* expected;
    };
    const Case cases[] = {
        {"en", "en_US", "2026-03-05T22:30:00Z", "Today, March 5"},
        {"en", "en_US", "2026-03-05T23:30:00Z", "Tomorrow, March 6"},
        {"en", "en_US", "2026-03-04T01:00:00Z", "Yesterday, March 4"},
        {"en", "en_US", "2026-03-19T10:00:00Z", "March 19"},
        {"de", "de_DE", "2026-03-05T10:00:00Z", "Heute, 5. März"},
        {"ru", "ru_RU", "2026-03-06T10:00:00Z", "Завтра, 6 марта"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::ScopedPreferredLanguages languages({c.language});
        platform::ScopedLocale locale(c.locale);
        // The clock reads 11:00 in Berlin. 22:30 UTC is 23:30 the same day, so it is Today; 23:30
        // UTC is 00:30 the next day, so it is Tomorrow.
        EXPECT_EQ(vimo::formattedDayAndMonth(at(c.date)), c.expected);
    }
}

}  // namespace
