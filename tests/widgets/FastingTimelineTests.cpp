/*
 * Checks perMinuteFastingTimeline, which turns one fasting record into entries a minute apart from
 * the clock up to the fast's end, one more entry at the end, and a reload policy. Each case sets
 * its own clock in the Berlin zone the fixture pins, and compares every entry with the record
 * stamped for that entry's date. An optional second argument supplies a start of tomorrow to use
 * in place of the one worked out.
 */
#include "widgets/common/FastingTimeline.h"

#include "tests/support/LocalTime.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Date;
using platform::TimelineReloadPolicy;

// A record whose fast started at 06:00 on 5 March and ends at `end`.
FourCirclesWidgetData recordEndingAt(Date end, bool isFeeding = false) {
    // The fast starts at 06:00; a feeding record is also marked ended.
    FourCirclesWidgetData data;
    data.settings.isFastingWidgetOn = true;
    data.fastingData = FastingData{.startDate = localDate("2026-03-05 06:00"),
                                   .endDate = end,
                                   .isEnded = isFeeding,
                                   .isFeeding = isFeeding,
                                   .goal = 16};
    return data;
}

class FastingTimelineTest : public ::testing::Test {
protected:
    platform::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(FastingTimelineTest, MinuteEntriesThenTheEndAndTheEarliestReload) {
    struct Case {
        const char* name;
        const char* now;
        const char* end;
        size_t minuteEntries;
        bool endEntry;
        const char* reload;
        bool isFeeding = false;
    };
    // Minute entries stop before the end. An end at 10:10:30 gives entries from 10:00 to 10:10, 11
    // in all, but an end on 10:10 gives entries only up to 10:09, because the end entry takes that
    // moment. The reload is the last minute entry unless the next midnight comes earlier. When
    // nothing lies ahead, as at or past the end, the reload is midnight and there is no end entry.
    const Case cases[] = {
        {"ends in 10 min 30 s", "2026-03-05 10:00", "2026-03-05 10:10:30", 11, true, "2026-03-05 10:10"},
        {"ends on a minute mark: no entry on it", "2026-03-05 10:00", "2026-03-05 10:10", 10, true,
         "2026-03-05 10:09"},
        {"feeding window ending in 10 min 30 s", "2026-03-05 10:00", "2026-03-05 10:10:30", 11, true,
         "2026-03-05 10:10", true},
        {"ends in 5 h: 30 minutes at most", "2026-03-05 10:00", "2026-03-05 15:00", 30, true, "2026-03-05 10:29"},
        {"ends in 30 s", "2026-03-05 10:00", "2026-03-05 10:00:30", 1, true, "2026-03-05 10:00"},
        {"ends now", "2026-03-05 10:00", "2026-03-05 10:00", 1, false, "2026-03-06 00:00"},
        {"past its end", "2026-03-05 10:00", "2026-03-05 09:00", 1, false, "2026-03-06 00:00"},
        {"runs past midnight: tomorrow comes first", "2026-03-05 23:50", "2026-03-06 02:00", 30, true,
         "2026-03-06 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedClock clock(localDate(c.now));
        const Date now = localDate(c.now);
        const Date end = localDate(c.end);
        const FourCirclesWidgetData data = recordEndingAt(end, c.isFeeding);

        FastingTimeline timeline = perMinuteFastingTimeline(data);

        ASSERT_EQ(timeline.entries.size(), c.minuteEntries + (c.endEntry ? 1 : 0));
        for (size_t i = 0; i < timeline.entries.size(); ++i) {
            SCOPED_TRACE(i);
            const FastingTimelineEntry& entry = timeline.entries[i];
            const Date expected = i < c.minuteEntries ? now.addingTimeInterval(60.0 * i) : end;
            EXPECT_EQ(entry.date, expected);
            // Each entry carries its own moment's progress, capped at 1.
            EXPECT_EQ(entry.data, data.updatedForDate(expected));
            EXPECT_EQ(entry.data.fastingData->percent, std::min(entry.data.fastingData->absolutePercent, 1.0));
        }
        EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(localDate(c.reload)));
    }
}

TEST_F(FastingTimelineTest, ARunningFastPastItsEndShowsFullProgress) {
    platform::ScopedClock clock(localDate("2026-03-05 23:00"));
    // At 23:00, 17 hours have passed since 06:00 against a 16-hour goal, giving 17/16, with
    // percent capped at 1.
    FastingTimeline timeline = perMinuteFastingTimeline(recordEndingAt(localDate("2026-03-05 22:00")));
    ASSERT_EQ(timeline.entries.size(), 1u);
    const FastingData& fasting = *timeline.entries[0].data.fastingData;
    EXPECT_DOUBLE_EQ(fasting.absolutePercent, 17.0 / 16);
    EXPECT_EQ(fasting.percent, 1);
}

TEST_F(FastingTimelineTest, AStartOfTomorrowWorkedOutBeforeIsTheOneUsed) {
    platform::ScopedClock clock(localDate("2026-03-05 10:00"));
    const Date early = localDate("2026-03-05 10:05");
    // 10:05 comes before the last minute entry, 10:29, so it becomes the reload, yet all 31
    // entries are still made.
    FastingTimeline timeline = perMinuteFastingTimeline(recordEndingAt(localDate("2026-03-05 15:00")), early);
    EXPECT_EQ(timeline.entries.size(), 31u);
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(early));
}

TEST_F(FastingTimelineTest, ARecordWithoutAFastIsOneEntryAsItIs) {
    platform::ScopedClock clock(localDate("2026-03-05 10:00"));
    FourCirclesWidgetData data;
    data.waterData = WaterData{.left = 500, .goal = 2000};
    // A record with no fast is kept as it is, without stamping, in a single entry at now that
    // reloads at midnight.
    FastingTimeline timeline = perMinuteFastingTimeline(data);
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_EQ(timeline.entries[0].date, localDate("2026-03-05 10:00"));
    EXPECT_EQ(timeline.entries[0].data, data);
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(localDate("2026-03-06 00:00")));
}

}  // namespace
}  // namespace vimo::test
