/*
 * Checks that the water widget's provider builds its timeline, snapshot and placeholder entries
 * from the day record and settings stored in the app group. It also checks that the widget asks to
 * reload at the next local midnight. Before each test the fixture pins the time zone and the clock
 * and writes one record, so every entry is dated at the pinned moment and built from the same
 * stored values. Results arrive through completion callbacks, which the tests count or collect.
 */
#include "widgets/water/WaterProvider.h"
#include "widgets/water/WaterWidget.h"

#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Date;
using platform::TimelineReloadPolicy;

// Berlin on 5 March 2026 at 10:00: 750 ml of a 2 l goal drunk, a large
// portion added last.
class WaterProviderTest : public ::testing::Test {
protected:
    WaterProviderTest() {
        f_.day("2026-03-05", {.currentWater = 750});
        f_.settings({{"goalWater", 2000.0}, {"waterUnits", 0}})
            .userDefaults({{"calculatorfinish", true}, {"last_water_serving", 2}});
        f_.write();
    }

    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    platform::ScopedClock clock_{localDate("2026-03-05 10:00")};
    AppGroupFixture f_;
};

// The stored figure is water drunk and the entry's figure is water left: a 2000 goal minus 750
// drunk gives 1250. The stored serving of 2 reads back as the large portion.
TEST_F(WaterProviderTest, TimelineIsOneEntryOfTodaysWater) {
    int calls = 0;
    platform::Timeline<WaterEntry> timeline;
    WaterProvider().getTimeline({}, [&](platform::Timeline<WaterEntry> made) {
        ++calls;
        timeline = std::move(made);
    });
    // The completion must have run exactly once by the time getTimeline returns, because the
    // result is read straight after the call.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(timeline.entries.size(), 1u);
    const WaterEntry& entry = timeline.entries[0];
    EXPECT_EQ(entry.date, localDate("2026-03-05 10:00"));
    ASSERT_TRUE(entry.data);
    EXPECT_EQ(entry.data->waterData, (WaterData{1250, 2000}));
    EXPECT_EQ(entry.data->settings.lastWaterServing, WaterPortion::large);
    // The water widget shows no timers, so the record is not stamped.
    EXPECT_EQ(entry.data->date, std::nullopt);
    // The reload is asked for at the next local midnight rather than after a fixed interval.
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(localDate("2026-03-06")));
}

TEST_F(WaterProviderTest, ReloadsAtTheNextMidnightOfTheCalendar) {
    struct Case {
        const char* now;
        double hoursToReload;
    };
    // Each case gives the hours from "now" to the next midnight. One minute before gives 1/60 and
    // one second before gives 1/3600. Midnight itself gives a full 24. On the days the clocks
    // change in the pinned zone the answer is 23 or 25, so the midnight must come from the
    // calendar and not from adding 24 hours.
    const Case cases[] = {
        {"2026-03-05 23:59", 1.0 / 60},
        {"2026-03-05 00:00", 24},
        {"2026-03-05 23:59:59", 1.0 / 3600},
        {"2026-03-29 00:00", 23},  // the clocks go forward at 02:00
        {"2026-10-25 00:00", 25},  // and back at 03:00
    };
    platform::WidgetConfiguration widget = makeWaterWidget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        platform::ScopedClock clock(localDate(c.now));
        platform::WidgetTimeline timeline = widget.timeline(nullptr, {});
        ASSERT_EQ(timeline.entries.size(), 1u);
        EXPECT_EQ(timeline.entries[0].date, localDate(c.now));
        ASSERT_EQ(timeline.policy.kind(), TimelineReloadPolicy::Kind::after);
        // The interval is in seconds, so the hours are scaled by 3600; 1.0/3600 of an hour is
        // exactly one second.
        EXPECT_NEAR(timeline.policy.date()->timeIntervalSince(localDate(c.now)), c.hoursToReload * 3600, 1e-6);
    }
}

TEST_F(WaterProviderTest, SnapshotHasTheDataAndThePlaceholderNone) {
    WaterProvider provider;
    std::vector<WaterEntry> snapshots;
    provider.getSnapshot({}, [&](WaterEntry entry) { snapshots.push_back(std::move(entry)); });
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].date, localDate("2026-03-05 10:00"));
    ASSERT_TRUE(snapshots[0].data);
    EXPECT_EQ(snapshots[0].data->waterData, (WaterData{1250, 2000}));

    // The placeholder is dated at the pinned moment but carries no record.
    WaterEntry placeholder = provider.placeholder({});
    EXPECT_EQ(placeholder.date, localDate("2026-03-05 10:00"));
    EXPECT_EQ(placeholder.data, std::nullopt);
}

}  // namespace
}  // namespace vimo::test
