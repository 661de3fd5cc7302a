#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/SystemLog.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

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

// Each death test reads the environment afresh in its own child process.
// The message names the program, as its other messages do.
TEST(ClockDeathTest, MalformedEnvironmentClockEndsTheProcessWithAMessage) {
    const std::string program = platform::SystemLog::programName();
    for (const char* text : {"tomorrow", "2026-03-05T08:30:00+99:99", "1e9", "2026-02-30T09:30:00Z",
                             "2026-03-05T09:30:00+05:"}) {
        SCOPED_TRACE(text);
        vimo::test::ScopedEnvironment clock("PLATFORM_CLOCK", text);
        EXPECT_EXIT(Date::now(), ::testing::ExitedWithCode(1),
                    program + ": PLATFORM_CLOCK \".*\" is no ISO 8601 instant");
    }
}
