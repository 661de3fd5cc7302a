#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/SystemLog.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

using platform::Date;

TEST(Date, ParsesAndPrintsISO8601) {
    struct Case {
        const char* text;
        double unix;
    } cases[] = {
        {"2001-01-01T00:00:00Z", 978307200},
        {"1970-01-01T00:00:00Z", 0},
        {"2026-03-05T08:30:00Z", 1772699400},
        {"2026-03-05T14:00:00+05:30", 1772699400},
        {"2026-03-05T14:00:00+0530", 1772699400},
        {"2026-03-05T13:30:00+05", 1772699400},
        {"2026-03-05T05:00:00-03:30", 1772699400},
        {"2026-03-05T08:30:00.250Z", 1772699400.25},
        {"2024-02-29", 1709164800},
        {"2000-02-29T00:00:00Z", 951782400},
        {"2026-12-31T23:59:59Z", 1798761599},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = Date::fromISO8601(c.text);
        ASSERT_TRUE(date);
        EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), c.unix);
    }
    EXPECT_EQ(Date::fromISO8601("2026-03-05T08:30:00Z")->iso8601(), "2026-03-05T08:30:00Z");
    EXPECT_EQ(Date(-1).iso8601(), "2000-12-31T23:59:59Z");
}

TEST(Date, RejectsMalformedText) {
    for (const char* text : {"", "2026", "2026-13-01", "2026-03-05T8:30Z", "2026-03-05T08:30:00Q", "yesterday",
                             "2026-03-05T08:30:00+5", "2026-03-05T08:30:00+99:99", "2026-03-05T08:30:00+24:00",
                             "2026-03-05T08:30:00-01:60", "2026-03-05T08:30:00+05:", "2026-03-05T08:30:00+05:3",
                             "2026-03-05T08:30:00+053"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Date::fromISO8601(text));
    }
}

// A day or time past its end is refused rather than rolled into the next.
TEST(Date, RejectsDaysAndTimesTheCalendarDoesNotHave) {
    for (const char* text : {"2026-02-29T09:30:00Z", "2026-02-30T09:30:00Z", "2026-04-31T09:30:00Z",
                             "1900-02-29", "2026-03-00", "2026-03-05T24:00:00Z", "2026-03-05T25:00:00Z",
                             "2026-03-05T24:30Z", "2026-03-05T09:60:00Z", "2026-03-05T09:30:60Z",
                             "2016-12-31T23:59:60Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Date::fromISO8601(text));
    }
}

// ISO 8601 reads a time without an offset as local time. A reader that must
// name one instant requires the offset; the others read such a text as UTC.
TEST(Date, AnOffsetCanBeRequired) {
    struct Case {
        const char* text;
        double unix;
        bool hasOffset;
    } cases[] = {
        {"2026-03-05T22:30:00Z", 1772749800, true},
        {"2026-03-05T23:30:00+01:00", 1772749800, true},
        {"2026-03-05T23:30:00+0100", 1772749800, true},
        {"2026-03-05T23:30:00+01", 1772749800, true},
        {"2026-03-05T19:00:00-03:30", 1772749800, true},
        {"2026-03-05T23:30+01:00", 1772749800, true},
        {"2026-03-05 23:30:00+01:00", 1772749800, true},
        {"2026-03-05T23:30:00.250+01:00", 1772749800.25, true},
        {"2026-03-05T22:30:00,5Z", 1772749800.5, true},
        {"2026-03-05Z", 1772668800, true},
        {"2026-03-05T23:30:00", 1772753400, false},  // UTC where allowed, not Berlin's 22:30 UTC
        {"2026-03-05T23:30", 1772753400, false},
        {"2026-03-05 23:30:00", 1772753400, false},
        {"2026-03-05T23:30:00.250", 1772753400.25, false},
        {"2026-03-05", 1772668800, false},  // midnight UTC where allowed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto lenient = Date::fromISO8601(c.text);
        ASSERT_TRUE(lenient);
        EXPECT_DOUBLE_EQ(lenient->timeIntervalSince1970(), c.unix);
        EXPECT_EQ(Date::fromISO8601(c.text, Date::Offset::utcWhenAbsent), lenient);
        EXPECT_EQ(Date::fromISO8601(c.text, Date::Offset::required),
                  c.hasOffset ? lenient : std::optional<Date>());
    }
    // Requiring the offset refuses no less than before.
    for (const char* text : {"2026-02-30T09:30:00Z", "2026-03-05T24:00:00Z", "2026-03-05T08:30:00+05:", "tomorrow"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Date::fromISO8601(text, Date::Offset::required));
    }
}

TEST(Clock, FixedAndSteppingClocks) {
    Date start = *Date::fromISO8601("2026-03-05T08:30:00Z");
    {
        platform::ScopedClock fixed(start);
        EXPECT_EQ(Date::now(), start);
        EXPECT_EQ(Date::now(), start);
    }
    platform::Clock::setStepping(start, 60);
    EXPECT_EQ(Date::now(), start);
    EXPECT_EQ(Date::now(), start.addingTimeInterval(60));
    platform::Clock::useRealTime();
    EXPECT_GT(Date::now(), start);
}

TEST(Clock, ReadsFixedInstantFromEnvironment) {
    vimo::test::ScopedEnvironment clock("PLATFORM_CLOCK", "2030-01-02T03:04:05Z");
    EXPECT_EQ(Date::now().iso8601(), "2030-01-02T03:04:05Z");
}

// Every form with Z or an offset names the instant, whatever TZ says.
TEST(Clock, ReadsEveryFormWithAnOffsetFromEnvironment) {
    vimo::test::ScopedEnvironment zone("TZ", "Europe/Berlin");
    for (const char* text : {"2026-03-05T22:30:00Z", "2026-03-05T23:30:00+01:00", "2026-03-05T23:30:00+0100",
                             "2026-03-05T23:30:00+01", "2026-03-05T19:00:00-03:30", "2026-03-05T23:30+01:00",
                             "2026-03-05 23:30:00+01:00", "2026-03-05T23:30:00.000+01:00"}) {
        SCOPED_TRACE(text);
        vimo::test::ScopedEnvironment clock("PLATFORM_CLOCK", text);
        platform::ProcessState::reset();  // the clock reads its setting again, as a new process would
        EXPECT_EQ(Date::now().iso8601(), "2026-03-05T22:30:00Z");
    }
    vimo::test::ScopedEnvironment clock("PLATFORM_CLOCK", "2026-03-05T22:30:00.250Z");
    platform::ProcessState::reset();
    EXPECT_EQ(Date::now().iso8601(), "2026-03-05T22:30:00.250Z");
}

namespace {

std::string regexQuoted(std::string_view text) {
    std::string quoted;
    for (char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) quoted += '\\';
        quoted += c;
    }
    return quoted;
}

}  // namespace

// Each death test reads the environment afresh in its own child process.
// The message names the program, as its other messages do. A date or time
// without Z or an offset would be local time, of a zone nobody named: it is
// refused with what it lacks, never read as UTC.
TEST(ClockDeathTest, MalformedEnvironmentClockEndsTheProcessWithAMessage) {
    const std::string program = platform::SystemLog::programName();
    const std::string example = " is no ISO 8601 instant such as 2026-03-05T09:30:00Z or 2026-03-05T10:30:00+01:00";
    struct Case {
        const char* text;
        const char* end;
    } cases[] = {
        {"tomorrow", ""},
        {"2026-03-05T08:30:00+99:99", ""},
        {"1e9", ""},
        {"2026-02-30T09:30:00Z", ""},
        {"2026-03-05T09:30:00+05:", ""},
        {"2026-02-30T09:30:00", ""},  // no such day, with or without an offset
        {"2026-03-05T23:30:00", ": give Z or an offset"},
        {"2026-03-05T23:30", ": give Z or an offset"},
        {"2026-03-05 23:30:00", ": give Z or an offset"},
        {"2026-03-05T23:30:00.250", ": give Z or an offset"},
        {"2026-03-05", ": give Z or an offset"},
    };
    vimo::test::ScopedEnvironment zone("TZ", "Europe/Berlin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        vimo::test::ScopedEnvironment clock("PLATFORM_CLOCK", c.text);
        EXPECT_EXIT(Date::now(), ::testing::ExitedWithCode(1),
                    "^" + regexQuoted(program + ": PLATFORM_CLOCK \"" + c.text + "\"" + example + c.end) + "\n$");
    }
}
