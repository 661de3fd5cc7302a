/*
 * Checks how the formatter turns the span between two instants, or an interval counted from now,
 * into unit text. Each test builds its formatter through make, which sets a calendar from a zone
 * and a locale. Allowed units pick which units may appear, and the units style picks between short
 * and long unit names. Days are counted on the calendar of the formatter's zone. An end that
 * cannot be read, or a formatter with no allowed units, gives no string at all.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateComponentsFormatter.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Calendar;
using platform::Date;
using platform::DateComponentsFormatter;
using platform::Locale;
using platform::TimeZone;

namespace {

// Lengths in seconds, so each case can state its span as a sum, such as 2 * kDay + 5 * kMinute.
constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

// Dereferences the parsed date unchecked, so every text handed in must be a valid ISO 8601
// instant.
Date at(const char* iso) { return *Date::fromISO8601(iso); }

// Zone and locale go into one calendar. Berlin is the default zone, so day counts follow Berlin's
// calendar days unless a test names another zone.
DateComponentsFormatter make(const char* locale, const char* zone = "Europe/Berlin") {
    DateComponentsFormatter formatter;
    formatter.setCalendar(Calendar(*TimeZone::withIdentifier(zone), Locale(locale)));
    return formatter;
}

}  // namespace

TEST(DateComponentsFormatter, AbbreviatedDurations) {
    using F = DateComponentsFormatter;
    struct Case {
        double seconds;
        uint32_t units;
        const char* expected;
    } cases[] = {
        {16 * kHour + 30 * kMinute, F::day | F::hour | F::minute, "16h 30m"},
        {2 * kDay + 3 * kHour + 10 * kMinute, F::day | F::hour | F::minute, "2d 3h 10m"},
        // Zero units are left out, wherever they stand.
        {2 * kDay + 5 * kMinute, F::day | F::hour | F::minute, "2d 5m"},
        {kDay, F::day | F::hour | F::minute, "1d"},
        {3 * kHour, F::day | F::hour | F::minute, "3h"},
        // What lies below the smallest unit is dropped, not rounded.
        {kHour + 30 * kMinute + 59, F::day | F::hour | F::minute, "1h 30m"},
        {59, F::day | F::hour | F::minute, "0m"},
        {0, F::day | F::hour | F::minute, "0m"},
        {50 * kHour + 5 * kMinute, F::hour | F::minute, "50h 5m"},
        {kDay + 23 * kHour + 59 * kMinute, F::day, "1d"},
        {5 * kMinute, F::day | F::hour, "0h"},
        {2 * kDay + 90 * kMinute, F::day | F::minute, "2d 90m"},
    };
    // Each end is this start plus the case's seconds.
    Date start = at("2026-03-05T08:30:00Z");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, units " << c.units);
        // A fresh formatter for each case keeps one case's allowed units from carrying into the
        // next.
        DateComponentsFormatter formatter = make("en_US");
        formatter.setAllowedUnits(c.units);
        EXPECT_EQ(formatter.string(start, start.addingTimeInterval(c.seconds)), c.expected);
    }
}

// 11:00Z is 12:00 in Berlin at +01:00, and 10:00Z on 30 March is 12:00 at +02:00. The clock change
// lies between them.
TEST(DateComponentsFormatter, DaysAreCalendarDaysOfItsZone) {
    // 12:00 on 28 March to 12:00 on 30 March in Berlin: 47 hours, two days.
    Date start = at("2026-03-28T11:00:00Z");
    Date end = at("2026-03-30T10:00:00Z");
    EXPECT_EQ(make("en_US", "Europe/Berlin").string(start, end), "2d");
    // GMT has no clock change, so the same 47 hours are a day plus 23 hours. This shows that days
    // are counted on the zone's calendar, not as blocks of 24 hours.
    EXPECT_EQ(make("en_US", "GMT").string(start, end), "1d 23h");
    // 12:00 on 24 October to 12:00 on 26 October: 49 hours, two days.
    EXPECT_EQ(make("en_US", "Europe/Berlin").string(at("2026-10-24T10:00:00Z"), at("2026-10-26T11:00:00Z")), "2d");
}

TEST(DateComponentsFormatter, LanguageStyleAndSign) {
    Date start = at("2026-03-05T08:30:00Z");
    Date end = start.addingTimeInterval(16 * kHour + 30 * kMinute);

    // string returns an optional. The German result is asserted before it is dereferenced.
    auto english = make("en_US").string(start, end);
    auto german = make("de_DE").string(start, end);
    ASSERT_TRUE(german);
    EXPECT_NE(german, english);
    EXPECT_NE(german->find("Std."), std::string::npos) << *german;

    DateComponentsFormatter full = make("en_US");
    full.setUnitsStyle(DateComponentsFormatter::UnitsStyle::full);
    EXPECT_EQ(full.string(start, end), "16 hours, 30 minutes");

    // An end before the start keeps the magnitude and carries one minus sign.
    EXPECT_EQ(make("en_US").string(end, start), "-16h 30m");
}

// The fixed clock puts now at 12:00 on 28 March in Berlin. Forty-seven hours from then cross the
// clock change and read as two days, as in the span test above.
TEST(DateComponentsFormatter, TimeIntervalsCountFromNow) {
    platform::ScopedClock clock(at("2026-03-28T11:00:00Z"));
    DateComponentsFormatter berlin = make("en_US", "Europe/Berlin");
    EXPECT_EQ(berlin.string(16 * kHour + 30 * kMinute), "16h 30m");
    EXPECT_EQ(berlin.string(47 * kHour), "2d");
}

// A NaN end, an infinite interval, a start at -1e300 seconds, or a formatter with allowed units
// set to zero each give an empty optional.
TEST(DateComponentsFormatter, NothingToWriteGivesNone) {
    DateComponentsFormatter formatter = make("en_US");
    Date start = at("2026-03-05T08:30:00Z");
    EXPECT_FALSE(formatter.string(start, Date(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(formatter.string(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(formatter.string(Date(-1e300), start));
    formatter.setAllowedUnits(0);
    EXPECT_FALSE(formatter.string(start, start.addingTimeInterval(kHour)));
}

// A default formatter takes its zone and locale from the scoped process settings, and its style
// defaults to abbreviated.
TEST(DateComponentsFormatter, DefaultsToTheCurrentCalendar) {
    platform::ScopedTimeZone zone("Asia/Kolkata");
    platform::ScopedLocale locale("de_DE");
    DateComponentsFormatter formatter;
    EXPECT_EQ(formatter.allowedUnits(), 112u);
    EXPECT_EQ(formatter.unitsStyle(), DateComponentsFormatter::UnitsStyle::abbreviated);
    EXPECT_EQ(formatter.calendar().timeZone().identifier(), "Asia/Kolkata");
    EXPECT_EQ(formatter.calendar().locale().identifier(), "de_DE");
}
