/*
 * Tests the four-circles and one-circle widget providers against an app-group container that the
 * fixture's constructor writes, with the zone set to Berlin and the clock pinned to 10:00. Each
 * check hands a provider a callback that copies the entry or timeline into an optional, so an
 * empty optional means the callback never ran. The code then checks the entry dates, the fasting
 * progress, the water left and the reload policy. For the four-circles widget the first served
 * entry is also laid out to check its links, and the one-circle timeline is checked once per type
 * option.
 */
#include "widgets/fourcircles/FourCirclesProvider.h"
#include "widgets/fourcircles/FourCirclesWidget.h"
#include "widgets/onecircle/OneCircleWidget.h"
#include "widgets/onecircle/Provider.h"

#include "intents/OneCircleWidgetType.h"

#include "tests/support/AppGroupFixture.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"
#include "platform/widgetkit/WidgetEntryLayout.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Date;
using platform::TimelineReloadPolicy;
using platform::WidgetFamily;
using platform::view::RenderNodeKind;

// The providers against a container the host app left: Berlin, 5 March 2026
// at 10:00, a 16-hour fast running since 06:00.
class CircleWidgetProviders : public ::testing::Test {
protected:
    // Members are built before this body runs, so the zone and the pinned clock are already in
    // force while the container is filled.
    CircleWidgetProviders() {
        f_.settings({{"goalCalories", 2000.0}, {"goalNetCarbs", 25.0}, {"goalWater", 2000.0}});
        f_.userDefaults({{"calculatorfinish", true}, {"kVimoWaterWidget", true}, {"kVimoFastingWidget", true}});
        // Water 500 of a 2000 goal is what the snapshot later reports as 1500 left.
        f_.day("2026-03-05", {.currentCalories = 500, .currentNetCarbs = 10, .currentWater = 500});
        // A 16-hour fast from 06:00 to 22:00; the timeline's last entry lands on this end time.
        f_.fast({.start = "2026-03-05 06:00", .end = "2026-03-05 22:00", .goal = 16, .isFastEnded = false,
                 .isFastTrackingEnded = false, .startDateOffset = 1, .endDateOffset = 1, .fastType = 0, .uuid = "F"});
        f_.write();
    }

    // Uses the identifier as both the type's identifier and its display text; the tests pass
    // "fasting" or "water".
    static std::shared_ptr<OneCircleWidgetIntent> option(const char* identifier) {
        auto intent = OneCircleWidgetIntent::init();
        intent->setType(OneCircleWidgetType::initWithIdentifier(identifier, identifier));
        return intent;
    }

    // The zone first: the dates below are read in it.
    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    const Date now_ = localDate("2026-03-05 10:00");
    // 29 minutes after the pinned clock; the fasting timelines must reload then.
    const TimelineReloadPolicy inHalfAnHour_ = TimelineReloadPolicy::after(localDate("2026-03-05 10:29"));
    // Declared after now_, so now_ is already set when the clock is pinned to it.
    platform::ScopedClock clock_{now_};
    AppGroupFixture f_;
};

TEST_F(CircleWidgetProviders, FourCirclesSnapshotAndTimelineReadTheContainer) {
    std::optional<FourCirclesEntry> snapshot;
    // Empty options mean the widget needs no configuration.
    FourCirclesProvider().getSnapshot({}, [&](FourCirclesEntry entry) { snapshot = entry; });
    ASSERT_TRUE(snapshot && snapshot->data && snapshot->data->fastingData);
    EXPECT_EQ(snapshot->date, now_);
    // As built: not stamped, no progress yet.
    EXPECT_FALSE(snapshot->data->date);
    EXPECT_EQ(snapshot->data->fastingData->percent, 0);
    EXPECT_EQ(snapshot->data->waterData, (WaterData{.left = 1500, .goal = 2000}));

    std::optional<platform::Timeline<FourCirclesEntry>> timeline;
    FourCirclesProvider().getTimeline({}, [&](platform::Timeline<FourCirclesEntry> made) { timeline = made; });
    ASSERT_TRUE(timeline);
    // Entry 5 is stamped 300 s after now, so the entries step one minute apart from 10:00, and the
    // last entry sits at the fast's end.
    ASSERT_EQ(timeline->entries.size(), 31u);
    EXPECT_EQ(timeline->policy, inHalfAnHour_);
    const FourCirclesEntry& fifth = timeline->entries[5];
    EXPECT_EQ(fifth.data->date, now_.addingTimeInterval(300));
    // Entry 5 is at 10:05, 4 h 5 min into the fast: 245 / 960 ≈ 0.255 of the 16-hour goal.
    EXPECT_DOUBLE_EQ(fifth.data->fastingData->percent, (4 * 60 + 5) / (16.0 * 60));
    EXPECT_EQ(timeline->entries.back().date, localDate("2026-03-05 22:00"));

    // What the host draws of the first entry: both lines, with their links.
    const platform::WidgetConfiguration widget = makeFourCirclesWidget();
    // A null configuration, as the four-circles widget takes no intent.
    platform::WidgetTimeline served = widget.timeline(nullptr, {});
    ASSERT_EQ(served.entries.size(), 31u);
    auto tree = platform::layoutEntry(widget, served.entries[0], WidgetFamily::systemMedium, {364, 170},
                                      fixedAdvanceServices());
    auto links = nodesOfKind(tree.root, RenderNodeKind::link);
    // The water line's link comes before the fasting line's, in drawing order.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->url->absoluteString(), "vimo://widget/water");
    EXPECT_EQ(links[1]->url->absoluteString(), "vimo://widget/fasting/");
}

TEST_F(CircleWidgetProviders, OneCircleTimelineFollowsTheOption) {
    const platform::WidgetConfiguration widget = makeOneCircleWidget();
    struct Case {
        const char* identifier;
        size_t entries;
        TimelineReloadPolicy policy;
    };
    // The fasting option gives the minute-by-minute timeline; the water option gives a single
    // entry that reloads at the next midnight.
    const Case cases[] = {{"fasting", 31, inHalfAnHour_},
                          {"water", 1, TimelineReloadPolicy::after(localDate("2026-03-06 00:00"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto configuration = option(c.identifier);
        std::optional<platform::Timeline<OneCircleEntry>> timeline;
        Provider().getTimeline(configuration, {}, [&](platform::Timeline<OneCircleEntry> made) { timeline = made; });
        ASSERT_TRUE(timeline);
        EXPECT_EQ(timeline->entries.size(), c.entries);
        EXPECT_EQ(timeline->policy, c.policy);
        // shared_ptr equality compares pointers, so the entry must carry the very intent passed
        // in.
        EXPECT_EQ(timeline->entries.back().configuration, configuration);
        // The widget's own timeline must agree with the provider in entry count for the same
        // intent.
        EXPECT_EQ(widget.timeline(configuration, {}).entries.size(), c.entries);
    }

    std::optional<OneCircleEntry> snapshot;
    const auto fasting = option("fasting");
    // Like the four-circles snapshot: unstamped and with no progress.
    Provider().getSnapshot(fasting, {}, [&](OneCircleEntry entry) { snapshot = entry; });
    ASSERT_TRUE(snapshot && snapshot->data && snapshot->data->fastingData);
    EXPECT_EQ(snapshot->configuration, fasting);
    EXPECT_FALSE(snapshot->data->date);
    EXPECT_EQ(snapshot->data->fastingData->percent, 0);
}

}  // namespace
}  // namespace vimo::test
