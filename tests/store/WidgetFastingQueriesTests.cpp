/*
 * Tests the fasting queries of WidgetPersistentStore over containers written through
 * AppGroupFixture: which fasts belong to a day, which ended by a day's midnight, and which are
 * still running. Each test fills a fixture and writes it. It then opens a fresh store through its
 * own in-memory utility, either via queries() or directly, so the store sees only that test's
 * rows. Dates are read as local times in the current zone, so every query works on a local day.
 */
#include "WidgetQueriesFixture.h"

#include "store/VimoFasting.h"

#include <algorithm>
#include <optional>

namespace vimo::test {
namespace {

// Takes the vector by value and returns it sorted, so tests where the query's order is not checked
// can compare the uuids as sets.
std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Expected is built from the rows in their declared order, so the rows flagged listed give the
// exact order getFastingsForDate must return; the removed fast is still listed. "endsAtMidnight"
// ending exactly at 00:00 on 5 March is listed, while "yesterday", ending one second earlier, and
// "startsAt23:59:30" are not.
TEST_F(WidgetQueriesTest, FastsOfADayStartEndOrSpanItInEveryTimeZone) {
    struct Fast {
        const char* uuid;
        const char* start;
        std::optional<const char*> end;
        bool listed;
    } fasts[] = {
        // Listed for 5 March in this order, latest end first; the running
        // fast has no end and comes last.
        {"spansTheDay", "2026-03-04 12:00", "2026-03-06 12:00", true},
        {"startsAt23:59:00", "2026-03-05 23:59", "2026-03-06 07:00", true},
        {"removed", "2026-03-05 08:00", "2026-03-05 09:00", true},
        {"overnight", "2026-03-04 22:00", "2026-03-05 06:00", true},
        {"endsAtMidnight", "2026-03-04 18:00", "2026-03-05 00:00", true},
        {"running", "2026-03-05 08:30", std::nullopt, true},
        {"startsAt23:59:30", "2026-03-05 23:59:30", "2026-03-06 08:00", false},
        {"yesterday", "2026-03-04 06:00", "2026-03-04 23:59:59", false},
        {"tomorrow", "2026-03-06 00:00", "2026-03-06 16:00", false},
    };
    std::vector<std::string> expected;
    for (const Fast& fast : fasts)
        if (fast.listed) expected.push_back(fast.uuid);

    // Far from GMT on both sides, so that a day cut in GMT shows.
    for (const char* zoneName : {"Europe/Berlin", "Pacific/Auckland", "America/St_Johns"}) {
        SCOPED_TRACE(zoneName);
        // Each zone gets its own fixture and store, built after ScopedTimeZone, so the same
        // strings stand for that zone's local times.
        platform::ScopedTimeZone inZone(zoneName);
        AppGroupFixture fixture;
        for (const Fast& fast : fasts) {
            fixture.fast({.start = fast.start,
                          .end = fast.end ? std::optional<When>(*fast.end) : std::nullopt,
                          .isRemoved = std::string(fast.uuid) == "removed",
                          .uuid = fast.uuid});
        }
        fixture.write();
        auto store = WidgetPersistentStore::initPersistentService(DatastoreUtility::initInMemoryStore(false));
        // The day's start, mid-morning and its last second must all give the same list, so the
        // query goes by the local day containing the date and not by the instant.
        for (const char* time : {"2026-03-05", "2026-03-05 10:00", "2026-03-05 23:59:59"}) {
            SCOPED_TRACE(time);
            EXPECT_EQ(uuids(store->getFastingsForDate(localDate(time))), expected);
        }
    }
}

// Every fast starts on 20 February, so only its end decides. An end at or before 5 March 00:00 is
// listed and one a second later is not. A fast with no end is never listed, and the removed fast
// is listed like the others.
TEST_F(WidgetQueriesTest, FastsBeforeADayEndedByItsMidnight) {
    struct Case {
        const char* uuid;
        std::optional<const char*> end;
        bool listed;
    } cases[] = {
        {"endedAtMidnight", "2026-03-05 00:00", true},
        {"endedASecondBefore", "2026-03-04 23:59:59", true},
        {"removedLastWeek", "2026-02-26 10:00", true},
        {"endedASecondAfter", "2026-03-05 00:00:01", false},
        {"endedThisMorning", "2026-03-05 06:00", false},
        {"running", std::nullopt, false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        f.fast({.start = "2026-02-20 20:00",
                .end = c.end ? std::optional<When>(*c.end) : std::nullopt,
                .isRemoved = std::string(c.uuid) == "removedLastWeek",
                .uuid = c.uuid});
        if (c.listed) expected.push_back(c.uuid);
    }
    auto store = queries();
    for (const char* time : {"2026-03-05", "2026-03-05 12:00", "2026-03-05 23:59:59"}) {
        SCOPED_TRACE(time);
        // All three instants of 5 March give the same set, so the cut is the start of the local
        // day holding the date.
        EXPECT_EQ(sorted(uuids(store->getFastingsBeforeDate(localDate(time)))), sorted(expected));
    }
}

// Running is decided by isFastEnded being false alone. A fast without the flag is left out even
// though it has no end, and a removed fast is kept.
TEST_F(WidgetQueriesTest, RunningFastsAreThoseMarkedNotEnded) {
    f.fast({.start = "2026-03-05 08:00", .isFastEnded = false, .uuid = "notEnded"});
    f.fast({.start = "2026-03-04 08:00", .end = "2026-03-04 20:00", .isFastEnded = true, .uuid = "ended"});
    f.fast({.start = "2026-03-05 09:00", .uuid = "withoutTheFlag"});
    f.fast({.start = "2026-03-01 09:00", .isFastEnded = false, .isRemoved = true, .uuid = "removed"});
    EXPECT_EQ(sorted(uuids(queries()->getNonCompleteFastings())), sorted({"notEnded", "removed"}));
}

}  // namespace
}  // namespace vimo::test
