/*
 * Tests for the date helpers under pinned time zones, locales, languages and clocks, each set
 * through a scoped platform object that applies only within its block. `startOfDay` and `nextDay`
 * are checked across daylight-saving changes. `relativeDayText` gives a word for today, tomorrow
 * or yesterday and otherwise a date. `shiftToOffset` moves a date by the gap between the zone's
 * current offset and a given hour offset. `timeWithOffsetText` formats the shifted time with
 * whole-hour GMT labels, and non-finite offsets must only return.
 */
#include "widgetdata/DateHelpers.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Date;

namespace {

// A bad literal is reported and replaced by a default date, so the remaining assertions still run.
Date at(const char* iso) {
    std::optional<Date> date = Date::fromISO8601(iso);
    if (!date) ADD_FAILURE() << "bad instant " << iso;
    return date.value_or(Date());
}

// ICU puts a narrow no-break space before "AM"/"PM" in newer versions and a
// plain one in older ones; the tests compare with plain spaces.
std::string plainSpaces(std::string text) {
    for (const std::string narrow : {"\u202F", "\u00A0"}) {
        // Searching again from `at` is enough because the one-character replacement cannot
        // recreate the sought sequence.
        for (size_t at = text.find(narrow); at != std::string::npos; at = text.find(narrow, at)) {
            text.replace(at, narrow.size(), " ");
        }
    }
    return text;
}

TEST(DayBoundaries, StartOfDayAndNextDayFollowCalendarDays) {
    struct Case {
        const char* zone;
        const char* date;
        const char* start;
        const char* next;
        const char* startOfNext;
    };
    // Each case is chosen around a clock change. Berlin moves forward on 29 March and back on 25
    // October 2026, so `nextDay` keeps 12:00 and 13:00 local across 23- and 25-hour days. In São
    // Paulo, 4 November 2018 skipped midnight, so that day starts at 01:00 local, which is 03:00Z
    // at -2.
    const Case cases[] = {
        {"Europe/Berlin", "2026-03-28T11:00:00Z", "2026-03-27T23:00:00Z", "2026-03-29T10:00:00Z",
         "2026-03-28T23:00:00Z"},
        {"Europe/Berlin", "2026-10-24T11:00:00Z", "2026-10-23T22:00:00Z", "2026-10-25T12:00:00Z",
         "2026-10-24T22:00:00Z"},
        {"America/Sao_Paulo", "2018-11-03T15:00:00Z", "2018-11-03T03:00:00Z", "2018-11-04T14:00:00Z",
         "2018-11-04T03:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.date);
        platform::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(vimo::startOfDay(at(c.date)).iso8601(), c.start);
        EXPECT_EQ(vimo::nextDay(at(c.date)).iso8601(), c.next);
        EXPECT_EQ(vimo::startOfDay(vimo::nextDay(at(c.date))).iso8601(), c.startOfNext);
    }
}

// The fixture pins English, en_US and Berlin so that expected words and dates are fixed, and
// provides app-group defaults and a bundle.
class RelativeDayTextTest : public ::testing::Test {
protected:
    vimo::test::TestAppGroups groups_;
    vimo::test::TestBundle bundle_;
    platform::ScopedPreferredLanguages languages_{{"en"}};
    platform::ScopedLocale locale_{"en_US"};
    platform::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(RelativeDayTextTest, ZeroOffsetUsesTheWordsOnlyWhenTheReferenceIsToday) {
    platform::ScopedClock clock(at("2026-03-05T10:00:00Z"));
    struct Case {
        const char* name;
        const char* reference;
        const char* date;
        const char* expected;
    };
    // With the clock on 5 March, days are judged in Berlin: 22:30Z is still 5 March (Today) but
    // 23:30Z is 6 March (Tomorrow). When the reference itself is not today, a plain date appears
    // even for adjacent days.
    const Case cases[] = {
        {"today", "2026-03-05T08:00:00Z", "2026-03-05T22:30:00Z", "Today"},
        {"tomorrow", "2026-03-05T08:00:00Z", "2026-03-05T23:30:00Z", "Tomorrow"},
        {"yesterday", "2026-03-05T08:00:00Z", "2026-03-04T12:00:00Z", "Yesterday"},
        {"another day", "2026-03-05T08:00:00Z", "2026-03-19T12:00:00Z", "March 19"},
        {"reference yesterday", "2026-03-04T08:00:00Z", "2026-03-05T12:00:00Z", "March 5"},
        {"reference tomorrow", "2026-03-06T08:00:00Z", "2026-03-06T12:00:00Z", "March 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vimo::relativeDayText(at(c.reference), at(c.date), 0), c.expected);
    }
}

// Fractional offsets are cut toward zero to whole hours, so 5.5 acts as GMT+5 and -3.5 as GMT-3.
TEST_F(RelativeDayTextTest, OtherOffsetsWorkInTheirWholeHourZone) {
    // 00:30 on 6 March in Berlin; 04:30 on 6 March at GMT+5; 20:30 on 5 March at GMT-3.
    platform::ScopedClock clock(at("2026-03-05T23:30:00Z"));
    // The reference plays no part when the offset is nonzero, which the 2020 value shows by still
    // giving words.
    const Date anyReference = at("2020-01-01T00:00:00Z");
    struct Case {
        float offset;
        const char* date;
        const char* expected;
    };
    const Case cases[] = {
        {5.5f, "2026-03-05T20:00:00Z", "Today"},       // 01:00 on 6 March at GMT+5
        {5.5f, "2026-03-05T18:00:00Z", "Yesterday"},   // 23:00 on 5 March at GMT+5
        {-3.5f, "2026-03-05T20:00:00Z", "Today"},      // 17:00 on 5 March at GMT-3
        {-3.5f, "2026-03-06T04:00:00Z", "Tomorrow"},   // 01:00 on 6 March at GMT-3
        {-3.5f, "2026-03-04T23:30:00Z", "Yesterday"},  // 20:30 on 4 March at GMT-3
        // 20:30 on 20 March at GMT-3, yet the date text is the device zone's: 00:30 on 21 March in Berlin.
        {-3.5f, "2026-03-20T23:30:00Z", "March 21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + c.date);
        EXPECT_EQ(vimo::relativeDayText(anyReference, at(c.date), c.offset), c.expected);
    }
}

TEST_F(RelativeDayTextTest, WordsComeInTheUsersLanguage) {
    platform::ScopedClock clock(at("2026-03-05T10:00:00Z"));
    groups_.writeUserDefaults({{"user_language_code", "ru"}});
    // The word comes from the language in user defaults ("ru"), not from the pinned preferred
    // languages.
    EXPECT_EQ(vimo::relativeDayText(at("2026-03-05T08:00:00Z"), at("2026-03-06T08:00:00Z"), 0), "Завтра");
    // The date itself stays in the device's locale.
    EXPECT_EQ(vimo::relativeDayText(at("2026-03-05T08:00:00Z"), at("2026-03-20T08:00:00Z"), 0), "March 20");
}

TEST(ShiftToOffset, MovesFromTheCurrentZoneOffsetToTheGivenOne) {
    platform::ScopedClock clock(at("2026-01-15T12:00:00Z"));
    const Date date = at("2026-01-15T09:00:00Z");
    struct Case {
        const char* zone;
        float offset;
        double shiftSeconds;
    };
    // The expected shift is `(offset - current zone offset) × 3600`. For example, Kolkata at +5.5
    // with target -3.5 gives (-3.5 - 5.5) × 3600 = -32400 seconds.
    const Case cases[] = {
        {"Asia/Kolkata", 5.5f, 0},                       // +05:30
        {"Asia/Kolkata", 0.0f, -19800},
        {"Asia/Kolkata", -3.5f, -19800 - 12600},
        {"America/St_Johns", -3.5f, 0},                  // -03:30 in January
        {"America/St_Johns", 0.0f, 12600},
        {"America/St_Johns", 5.5f, 12600 + 19800},
        // In single precision 0.1f × 3600 rounds to exactly 360; in double it would be 360.0000053644…
        {"GMT", 0.1f, 360.0},
        {"GMT", 2.3f, 8280.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.offset));
        platform::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(vimo::shiftToOffset(date, c.offset).timeIntervalSince(date), c.shiftSeconds);
    }
}

TEST(ShiftToOffset, ComparesWithTheOffsetOfNowNotOfTheDate) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    platform::ScopedClock clock(at("2026-07-01T12:00:00Z"));  // summer: +2
    const Date winter = at("2026-01-15T09:00:00Z");
    // On 1 July Berlin is at +2, so a target of 2 leaves even a January date unchanged, though
    // that date's own offset is +1.
    EXPECT_EQ(vimo::shiftToOffset(winter, 2.0f), winter);
    EXPECT_EQ(vimo::shiftToOffset(winter, 1.0f).timeIntervalSince(winter), -3600);
}

TEST(TimeWithOffsetText, ShowsTheShiftedTimeAndTheOffsetsWholeHours) {
    platform::ScopedTimeZone zone("Asia/Kolkata");
    platform::ScopedClock clock(at("2026-03-05T12:00:00Z"));
    const Date date = at("2026-03-05T12:00:00Z");  // 17:30 in Kolkata
    struct Case {
        const char* locale;
        float offset;
        const char* expected;
    };
    // The date is 17:30 in Kolkata, and each time is shifted to the target offset, so 0 gives
    // 12:00 and -3.5 gives 08:30. The label shows only whole hours, so -0.5 reads "GMT0" with no
    // sign. The clock style follows the locale.
    const Case cases[] = {
        {"en_US", 0.0f, "12:00 PM GMT+0"},  {"en_US", 5.5f, "5:30 PM GMT+5"},
        {"en_US", -3.5f, "8:30 AM GMT-3"},  {"de_DE", -3.5f, "08:30 GMT-3"},
        {"de_DE", 9.0f, "21:00 GMT+9"},     {"en_US", -0.5f, "11:30 AM GMT0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.offset));
        platform::ScopedLocale locale(c.locale);
        EXPECT_EQ(plainSpaces(vimo::timeWithOffsetText(date, c.offset)), c.expected);
    }
}

TEST(DateHelpers, NonFiniteOffsetsDoNotStopTheProcess) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    platform::ScopedTimeZone zone("Europe/Berlin");
    const Date date = at("2026-03-05T12:00:00Z");
    // These values cannot become a whole-hour integer, and 1e30 overflows one. The results are not
    // checked; only a return is required.
    for (float offset : {NAN, INFINITY, -INFINITY, 1e30f}) {
        SCOPED_TRACE(offset);
        vimo::relativeDayText(date, date, offset);
        vimo::timeWithOffsetText(date, offset);
        vimo::shiftToOffset(date, offset);
    }
}

}  // namespace
