/*
 * Tests time zones built by name or by fixed offset, checking their identifiers and their offsets
 * from GMT at chosen instants, including either side of daylight-saving switches. They also check
 * that the current zone follows TZ, falling back to GMT with one log line when the setting is not
 * a usable zone name. Test overrides take precedence over TZ, and nested scopes hand back the zone
 * that was active before them. The helper at() turns each ISO 8601 literal in the tables into a
 * Date.
 */
#include "tests/support/ScopedEnvironment.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

using platform::Date;
using platform::TimeZone;

namespace {

// Dereferences the optional without a check, so every literal passed here must parse.
Date at(const char* iso) { return *Date::fromISO8601(iso); }

}  // namespace

// Offsets are in seconds east of GMT: Kolkata stays at 19800 (5.5 h) all year, St. John's moves
// from -12600 (-3.5 h) to -9000 (-2.5 h), and the paired Berlin and New York instants sit one
// second apart around their switch.
TEST(TimeZone, OffsetFromGMTFollowsDaylightSaving) {
    struct Case {
        const char* zone;
        const char* instant;
        int seconds;
    } cases[] = {
        {"Asia/Kolkata", "2026-01-15T12:00:00Z", 19800},
        {"Asia/Kolkata", "2026-07-15T12:00:00Z", 19800},
        {"America/St_Johns", "2026-01-15T12:00:00Z", -12600},
        {"America/St_Johns", "2026-07-15T12:00:00Z", -9000},
        {"Europe/Berlin", "2026-03-29T00:59:59Z", 3600},
        {"Europe/Berlin", "2026-03-29T01:00:00Z", 7200},
        {"America/New_York", "2026-11-01T05:59:59Z", -14400},
        {"America/New_York", "2026-11-01T06:00:00Z", -18000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        auto zone = TimeZone::withIdentifier(c.zone);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->identifier(), c.zone);
        // The offset depends on the instant asked about, not on the current time.
        EXPECT_EQ(zone->secondsFromGMT(at(c.instant)), c.seconds);
    }
}

TEST(TimeZone, UnknownIdentifiersGiveNone) {
    // A known name with different case and a trailing space is refused along with empty and
    // invented names.
    for (const char* name : {"", "Mars/Olympus_Mons", "Etc/Unknown", "Europe/berlin "}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TimeZone::withIdentifier(name));
    }
}

// A zone built from an offset is named GMT±HHMM, or just GMT for zero; 19800 s gives GMT+0530.
// Eighteen hours either way is accepted and one second beyond is refused.
TEST(TimeZone, FixedOffsetsUpToEighteenHours) {
    struct Case {
        int seconds;
        const char* identifier;  // nullptr: refused
    } cases[] = {
        {0, "GMT"},
        {19800, "GMT+0530"},
        {-12600, "GMT-0330"},
        {3 * 3600, "GMT+0300"},
        {18 * 3600, "GMT+1800"},
        {-18 * 3600, "GMT-1800"},
        {18 * 3600 + 1, nullptr},
        {-18 * 3600 - 1, nullptr},
        {100 * 3600, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto zone = TimeZone::forSecondsFromGMT(c.seconds);
        if (!c.identifier) {
            EXPECT_FALSE(zone);
            continue;
        }
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->identifier(), c.identifier);
        // No daylight saving: the same offset in winter and in summer.
        EXPECT_EQ(zone->secondsFromGMT(at("2026-01-15T12:00:00Z")), c.seconds);
        EXPECT_EQ(zone->secondsFromGMT(at("2026-07-15T12:00:00Z")), c.seconds);
    }
}

// An empty TZ and UTC are read without complaint, and a leading colon is stripped. An unknown
// name, or a POSIX rule string such as "GMT-5", falls back to GMT and logs exactly one line.
TEST(TimeZone, CurrentHonoursTZ) {
    struct Case {
        const char* tz;
        const char* identifier;
        bool logs;
    } cases[] = {
        {"Asia/Kolkata", "Asia/Kolkata", false},
        {":Europe/Berlin", "Europe/Berlin", false},
        {"America/St_Johns", "America/St_Johns", false},
        {"", "GMT", false},
        {"Nowhere/Land", "GMT", true},
        {"UTC", "UTC", false},
        // Read by the C library as rules and offsets, with the sign of the
        // offset the other way round from ICU's custom zones.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "GMT", true},
        {"GMT-5", "GMT", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        vimo::test::ScopedEnvironment tz("TZ", c.tz);
        platform::ScopedLogCapture log;
        EXPECT_EQ(TimeZone::current().identifier(), c.identifier);
        EXPECT_EQ(log.lines().size(), c.logs ? 1u : 0u);
        // What a tool refuses is what the programs would read as GMT without being asked.
        auto problem = TimeZone::environmentSettingProblem();
        EXPECT_EQ(problem.has_value(), c.logs);
        if (problem) {
            EXPECT_NE(problem->find(std::string("TZ \"") + c.tz + "\""), std::string::npos) << *problem;
            EXPECT_NE(problem->find("Europe/Berlin"), std::string::npos) << *problem;
        }
    }
    // With TZ unset, no problem is reported.
    vimo::test::ScopedEnvironment unset("TZ", std::nullopt);
    EXPECT_FALSE(TimeZone::environmentSettingProblem());
}

// Scoped overrides beat TZ, and an inner scope hands back the outer zone when it ends.
// setDefaultForTesting with nullopt clears the override.
TEST(TimeZone, TestOverrideBeatsTZAndScopesRestore) {
    vimo::test::ScopedEnvironment tz("TZ", "Asia/Kolkata");
    {
        platform::ScopedTimeZone outer("America/St_Johns");
        EXPECT_EQ(TimeZone::current().identifier(), "America/St_Johns");
        {
            // Takes a TimeZone as well as a name; -3 h becomes GMT-0300.
            platform::ScopedTimeZone inner(*TimeZone::forSecondsFromGMT(-3 * 3600));
            EXPECT_EQ(TimeZone::current().identifier(), "GMT-0300");
        }
        EXPECT_EQ(TimeZone::current().identifier(), "America/St_Johns");
    }
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Kolkata");

    TimeZone::setDefaultForTesting(TimeZone::withIdentifier("Europe/Berlin"));
    EXPECT_EQ(TimeZone::current().identifier(), "Europe/Berlin");
    TimeZone::setDefaultForTesting(std::nullopt);
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Kolkata");

    // A misspelled name makes the constructor throw rather than fall back to GMT.
    EXPECT_THROW(platform::ScopedTimeZone("Europe/Berlni"), std::invalid_argument);
}
