/*
 * Checks the fasting widget's timeline provider, both on records built in memory and on an
 * app-group container written to disk. The fixture pins the zone to Berlin and the clock to 10:00
 * on 5 March 2026, so every expected date below is read in that zone. In-memory cases go through
 * FastingProvider::makeTimeline. Container cases go through getSnapshot, getTimeline, placeholder
 * and the widget's own timeline, which all read what the fixture wrote, so f_.write() must come
 * before any of them.
 */
#include "widgets/fasting/FastingProvider.h"
#include "widgets/fasting/FastingWidget.h"

#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Date;
using platform::TimelineReloadPolicy;

// Seconds in a minute; minute entries step by this.
constexpr double kMinute = 60;

class FastingProviderTest : public ::testing::Test {
protected:
    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    platform::ScopedClock clock_{localDate("2026-03-05 10:00")};
};

// Builds a record with the fasting widget on and a 16-hour goal but leaves both percents at their
// defaults, so any progress an entry shows must come from the provider stamping the record for
// that entry's date.
FourCirclesWidgetData fastRecord(Date start, Date end, bool isEnded, bool isFeeding) {
    FourCirclesWidgetData data;
    data.settings.isFastingWidgetOn = true;
    data.fastingData = FastingData{.startDate = start,
                                   .startOffset = 1,
                                   .endDate = end,
                                   .endOffset = 1,
                                   .isEnded = isEnded,
                                   .isFeeding = isFeeding,
                                   .goal = 16};
    return data;
}

TEST_F(FastingProviderTest, NoFastGivesOneEntryWithoutDataThatIsNeverReloaded) {
    FourCirclesWidgetData withoutFast;
    withoutFast.waterData = WaterData{500, 2000};
    // An absent record and a record holding only water data both count as having no fast.
    for (const std::optional<FourCirclesWidgetData>& data :
         {std::optional<FourCirclesWidgetData>(), std::optional(withoutFast)}) {
        SCOPED_TRACE(data.has_value());
        platform::Timeline<FastingEntry> timeline = FastingProvider::makeTimeline(data);
        ASSERT_EQ(timeline.entries.size(), 1u);
        EXPECT_EQ(timeline.entries[0].date, localDate("2026-03-05 10:00"));
        EXPECT_EQ(timeline.entries[0].data, std::nullopt);
        EXPECT_EQ(timeline.policy, TimelineReloadPolicy::never());
    }
}

TEST_F(FastingProviderTest, OneEntryAMinuteUntilTheEnd) {
    struct Case {
        const char* name;
        const char* now;
        double endAfterNow;  // seconds
        bool isEnded;
        bool isFeeding;
        size_t minuteEntries;
        bool hasEndEntry;
        const char* reload;  // none: the last minute entry
    };
    // In the first case the end is 10:10:30, so minute entries run from 10:00 to 10:10 (11 of
    // them), followed by one at the end; with no reload given, the expected reload is the last
    // minute entry, 10:10. An end on 10:10 exactly leaves 10 minute entries. An end five hours
    // away is capped at 30. At 23:50 the next midnight comes before the 30th minute, so midnight
    // is the reload. An end now or in the past gives a single entry at now and a reload at
    // midnight.
    const Case cases[] = {
        {"ends in 10 min 30 s", "2026-03-05 10:00", 630, false, false, 11, true, nullptr},
        {"ends exactly 10 min on", "2026-03-05 10:00", 600, false, false, 10, true, nullptr},
        {"ends in 5 hours", "2026-03-05 10:00", 5 * 3600, false, false, 30, true, nullptr},
        {"ends in 30 minutes", "2026-03-05 10:00", 30 * kMinute, false, false, 30, true, nullptr},
        {"after midnight: tomorrow comes first", "2026-03-05 23:50", 2 * 3600 + 10 * kMinute, false, false, 30, true,
         "2026-03-06"},
        {"a feeding window under way", "2026-03-05 10:00", 2 * 3600, true, true, 30, true, nullptr},
        {"ends now", "2026-03-05 10:00", 0, false, false, 1, false, "2026-03-06"},
        {"past its planned end", "2026-03-05 10:00", -3600, false, false, 1, false, "2026-03-06"},
        {"an ended fast", "2026-03-05 10:00", -3600, true, false, 1, false, "2026-03-06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own clock over the fixture's, so makeTimeline reads c.now as the
        // present.
        platform::ScopedClock clock(localDate(c.now));
        const Date now = localDate(c.now);
        const Date end = now.addingTimeInterval(c.endAfterNow);
        // The fast starts 16 hours before its end, matching the 16-hour goal.
        const FourCirclesWidgetData data = fastRecord(end.addingTimeInterval(-16 * 3600), end, c.isEnded, c.isFeeding);

        platform::Timeline<FastingEntry> timeline = FastingProvider::makeTimeline(data);
        ASSERT_EQ(timeline.entries.size(), c.minuteEntries + (c.hasEndEntry ? 1 : 0));
        for (size_t i = 0; i < timeline.entries.size(); ++i) {
            SCOPED_TRACE(i);
            const FastingEntry& entry = timeline.entries[i];
            EXPECT_EQ(entry.date, i < c.minuteEntries ? now.addingTimeInterval(i * kMinute) : end);
            ASSERT_TRUE(entry.data && entry.data->fastingData);
            EXPECT_EQ(entry.data->date, entry.date);
            // Each entry must equal the record stamped for its own date, so progress moves from
            // one entry to the next.
            EXPECT_EQ(*entry.data, data.updatedForDate(entry.date));
            EXPECT_EQ(entry.data->fastingData->percent, std::min(entry.data->fastingData->absolutePercent, 1.0));
        }
        // minuteEntries is at least 1 in every case, so this subtraction cannot wrap.
        Date lastMinute = now.addingTimeInterval((c.minuteEntries - 1) * kMinute);
        EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(c.reload ? localDate(c.reload) : lastMinute));
    }
}

TEST_F(FastingProviderTest, ARunningFastPastItsEndShowsMoreThanItsGoal) {
    const Date now = localDate("2026-03-05 10:00");
    // From 16:00 the day before to 08:00 is 16 hours. At 10:00, 18 hours have passed, so
    // absolutePercent is 18/16 = 1.125 while percent is capped at 1. Because the end is past, only
    // the entry at now is made.
    FourCirclesWidgetData data = fastRecord(localDate("2026-03-04 16:00"), localDate("2026-03-05 08:00"), false, false);
    platform::Timeline<FastingEntry> timeline = FastingProvider::makeTimeline(data);
    ASSERT_EQ(timeline.entries.size(), 1u);
    const FastingData& fast = *timeline.entries[0].data->fastingData;
    EXPECT_DOUBLE_EQ(fast.absolutePercent, 18.0 / 16);
    EXPECT_EQ(fast.percent, 1);
    EXPECT_EQ(timeline.entries[0].date, now);
}

// The fasting widget reads the container the host app keeps.
class FastingProviderContainerTest : public FastingProviderTest {
protected:
    // Writes the app-group container that the provider reads.
    AppGroupFixture f_;
};

// A fast from 06:00 to 22:00 that is neither ended nor done tracking.
fixture::Fast runningFast() {
    return {.start = "2026-03-05 06:00",
            .end = "2026-03-05 22:00",
            .goal = 16,
            .isFastEnded = false,
            .isFastTrackingEnded = false,
            .startDateOffset = 1,
            .endDateOffset = 1,
            .fastType = 2,
            .uuid = "running"};
}

TEST_F(FastingProviderContainerTest, TimelineOfARunningFast) {
    f_.fast(runningFast());
    f_.write();
    // At 10:00 the end is 12 hours away, so 30 minute entries plus the end entry give 31, and the
    // reload falls at the 30th minute, 10:29.
    platform::WidgetTimeline timeline = makeFastingWidget().timeline(nullptr, {});
    ASSERT_EQ(timeline.entries.size(), 31u);
    EXPECT_EQ(timeline.entries.front().date, localDate("2026-03-05 10:00"));
    EXPECT_EQ(timeline.entries.back().date, localDate("2026-03-05 22:00"));
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(localDate("2026-03-05 10:29")));
}

TEST_F(FastingProviderContainerTest, SnapshotKeepsTheRecordUnstamped) {
    f_.fast(runningFast());
    f_.write();
    std::vector<FastingEntry> snapshots;
    // A snapshot is a single entry whose record is not stamped: it has no date, and both percents
    // are still 0 as read from the container.
    FastingProvider().getSnapshot({}, [&](FastingEntry entry) { snapshots.push_back(std::move(entry)); });
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].date, localDate("2026-03-05 10:00"));
    ASSERT_TRUE(snapshots[0].data && snapshots[0].data->fastingData);
    EXPECT_EQ(snapshots[0].data->date, std::nullopt);
    EXPECT_EQ(snapshots[0].data->fastingData->endDate, localDate("2026-03-05 22:00"));
    EXPECT_EQ(snapshots[0].data->fastingData->percent, 0);
    EXPECT_EQ(snapshots[0].data->fastingData->absolutePercent, 0);
}

TEST_F(FastingProviderContainerTest, WithoutAnyFastTheTimelineWaitsForTheHostApp) {
    // The container holds water and a user default but no fast, which still yields no data.
    f_.day("2026-03-05", {.currentWater = 750});
    f_.userDefaults({{"calculatorfinish", true}});
    f_.write();
    int calls = 0;
    // The completion must run exactly once, which the count checked afterwards confirms.
    FastingProvider().getTimeline({}, [&](platform::Timeline<FastingEntry> timeline) {
        ++calls;
        ASSERT_EQ(timeline.entries.size(), 1u);
        EXPECT_EQ(timeline.entries[0].data, std::nullopt);
        EXPECT_EQ(timeline.policy, TimelineReloadPolicy::never());
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FastingProvider().placeholder({}).data, std::nullopt);
}

}  // namespace
}  // namespace vimo::test
