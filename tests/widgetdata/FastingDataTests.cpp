/*
 * Tests how the widget data builder picks and shapes the fast it shows, how fast records map to
 * VimoFastingMapped, and how mapped fasts sort by start. Helpers build fixture::Fast records with
 * fixed offsets and type, and the FastingData each case expects. Each case writes its fasts into a
 * fresh AppGroupFixture, opens a builder on it, and compares makeFastingData() with the expected
 * value. The mapping test goes through a real in-memory store, so entity classes are registered
 * and the container is written before the fetch.
 */
#include "tests/widgetdata/WidgetDataFixture.h"

#include "store/DatastoreUtility.h"
#include "store/VimoFasting.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {
namespace {

// A fast as the host app writes it: every value present, offsets of Berlin
// in winter (+1) unless a case says otherwise.
fixture::Fast fast(const char* uuid, const char* start, const char* end, int64_t goal, bool ended,
                   bool trackingEnded = false)
{
    // fastType is fixed at 2 and both offsets at 1, so a case that needs other offsets goes
    // through withOffsets, and a case that needs a missing value resets that field afterwards.
    return {.start = start,
            .end = end,
            .goal = goal,
            .isFastEnded = ended,
            .isFastTrackingEnded = trackingEnded,
            .startDateOffset = 1,
            .endDateOffset = 1,
            .fastType = 2,
            .uuid = uuid};
}

fixture::Fast withoutUuid(fixture::Fast f)
{
    // Resetting the optional leaves the record with no uuid at all, so the uuid text given to
    // fast() no longer matters; that is why such cases pass "".
    f.uuid.reset();
    return f;
}

fixture::Fast withOffsets(fixture::Fast f, double start, double end)
{
    f.startDateOffset = start;
    f.endDateOffset = end;
    return f;
}

FastingData expected(const char* start, float startOffset, const char* end, float endOffset, bool isEnded,
                     bool isFeeding, int64_t goal)
{
    // Both dates go through localDate, so start and end are read as wall-clock times in the test's
    // zone.
    return FastingData{.startDate = localDate(start),
                       .startOffset = startOffset,
                       .endDate = localDate(end),
                       .endOffset = endOffset,
                       .isEnded = isEnded,
                       .isFeeding = isFeeding,
                       .goal = goal};
}

// Of the earlier fasts only the latest are read; the choice stays that of
// the whole list, also where those do not settle it.
TEST_F(WidgetDataTest, ChoosesTheFastToShow)
{
    // Every fast built here has both ended flags set and goal 16, so it is shown as the fast
    // itself: isFeeding false and goal 0 in the expectations.
    auto ended = [](const std::string& uuid, const std::string& start, const std::string& end) {
        return fast(uuid.c_str(), start.c_str(), end.c_str(), 16, true, true);
    };
    // Turns minutes after 2026-03-01 00:00 into a date string: 2 * 1440 = 2880 gives "2026-03-03
    // 00:00", and 3 * 1440 - 20 = 4300 gives day 3, hour 71 % 24 = 23, minute 40, "2026-03-03
    // 23:40". The day is a single digit, so minutes must stay below 9 * 1440.
    auto at = [](int minutes) {
        char text[32];
        std::snprintf(text, sizeof text, "2026-03-0%d %02d:%02d", 1 + minutes / 1440, minutes / 60 % 24, minutes % 60);
        return std::string(text);
    };
    // In the expectations a fast that ended without tracking ended becomes a feeding window from
    // its end, lasting 24 minus its goal hours: goal 16 ending 08:00 gives 08:00 to 16:00 with
    // goal 8, goal 24 gives 0 hours, and goal 36 gives -12, an end 12 hours before the start.
    struct Case {
        const char* name;
        std::vector<fixture::Fast> fasts;
        // nullopt is expected when there is no fast to show.
        std::optional<FastingData> expected;
    } cases[] = {
        {"no fasts", {}, std::nullopt},
        {"one running fast",
         {withOffsets(fast("run", "2026-03-05 06:00", "2026-03-05 22:00", 16, false), 1, 2)},
         expected("2026-03-05 06:00", 1, "2026-03-05 22:00", 2, false, false, 16)},
        {"two running fasts: the later start",
         {fast("early", "2026-03-05 04:00", "2026-03-05 20:00", 16, false),
          fast("late", "2026-03-05 06:00", "2026-03-06 00:00", 18, false),
          fast("ended", "2026-03-05 07:00", "2026-03-05 09:00", 16, true)},
         expected("2026-03-05 06:00", 1, "2026-03-06 00:00", 1, false, false, 18)},
        {"a running fast without uuid is skipped for today's",
         {withoutUuid(fast("", "2026-03-05 09:00", "2026-03-06 01:00", 16, false)),
          fast("today", "2026-03-04 16:00", "2026-03-05 08:00", 16, true)},
         expected("2026-03-05 08:00", 1, "2026-03-05 16:00", 1, true, true, 8)},
        {"ended today: the feeding window takes the end offset",
         {withOffsets(fast("today", "2026-03-04 16:00", "2026-03-05 08:00", 16, true), 1, 3)},
         expected("2026-03-05 08:00", 3, "2026-03-05 16:00", 3, true, true, 8)},
        {"ended today with tracking ended",
         {withOffsets(fast("today", "2026-03-04 16:00", "2026-03-05 08:00", 16, true, true), 1, 3)},
         expected("2026-03-04 16:00", 1, "2026-03-05 08:00", 3, true, false, 0)},
        {"goal 24: a window of no length",
         {fast("today", "2026-03-04 08:00", "2026-03-05 08:00", 24, true)},
         expected("2026-03-05 08:00", 1, "2026-03-05 08:00", 1, true, true, 0)},
        {"goal 36: a window that ends before it starts",
         {fast("today", "2026-03-03 20:00", "2026-03-05 08:00", 36, true)},
         expected("2026-03-05 08:00", 1, "2026-03-04 20:00", 1, true, true, -12)},
        {"two of today's with one start: the later end",
         {fast("short", "2026-03-04 20:00", "2026-03-05 06:00", 16, true, true),
          fast("long", "2026-03-04 20:00", "2026-03-05 09:00", 16, true, true)},
         expected("2026-03-04 20:00", 1, "2026-03-05 09:00", 1, true, false, 0)},
        {"today's latest start wins over a later end",
         {fast("first", "2026-03-04 20:00", "2026-03-05 09:00", 16, true, true),
          fast("second", "2026-03-05 01:00", "2026-03-05 03:00", 16, true, true)},
         expected("2026-03-05 01:00", 1, "2026-03-05 03:00", 1, true, false, 0)},
        {"ended yesterday 23:00: the window runs into today",
         {fast("older", "2026-03-02 20:00", "2026-03-03 12:00", 16, true),
          fast("yesterday", "2026-03-04 07:00", "2026-03-04 23:00", 16, true)},
         expected("2026-03-04 23:00", 1, "2026-03-05 07:00", 1, true, true, 8)},
        // Were it an earlier fast, the one that started later would be shown.
        {"ended at midnight counts as today's",
         {fast("midnight", "2026-03-04 08:00", "2026-03-05 00:00", 16, true, true),
          fast("evening", "2026-03-04 10:00", "2026-03-04 22:00", 16, true, true)},
         expected("2026-03-04 08:00", 1, "2026-03-05 00:00", 1, true, false, 0)},
        {"an incomplete fast of today falls through to earlier ones",
         {[] {
              // Dropping fastType makes today's fast incomplete, so it is left out before any
              // choice, and yesterday's fast is shown unchanged.
              auto f = fast("today", "2026-03-05 01:00", "2026-03-05 03:00", 16, true);
              f.fastType.reset();
              return f;
          }(),
          fast("yesterday", "2026-03-04 07:00", "2026-03-04 23:00", 16, true, true)},
         expected("2026-03-04 07:00", 1, "2026-03-04 23:00", 1, true, false, 0)},
        {"one start shared by three: the earliest end",
         {ended("a", "2026-03-03 20:00", "2026-03-04 10:00"), ended("b", "2026-03-03 20:00", "2026-03-04 08:00"),
          ended("c", "2026-03-03 20:00", "2026-03-04 12:00"), ended("old", "2026-03-02 20:00", "2026-03-03 08:00")},
         expected("2026-03-03 20:00", 1, "2026-03-04 08:00", 1, true, false, 0)},
        {"the latest start without a uuid: the next",
         {withoutUuid(ended("", "2026-03-04 06:00", "2026-03-04 20:00")),
          ended("next", "2026-03-04 05:00", "2026-03-04 21:00")},
         expected("2026-03-04 05:00", 1, "2026-03-04 21:00", 1, true, false, 0)},
        {"twenty with one start: the earliest end",
         [&] {
             // Twenty fasts share the start 2026-03-03 00:00 and end at 23:40, 23:41, up to 23:59;
             // the expected end of 23:40 is the one from i = 0.
             std::vector<fixture::Fast> fasts;
             for (int i = 0; i < 20; ++i) fasts.push_back(ended(std::to_string(i), at(2 * 1440), at(3 * 1440 - 20 + i)));
             return fasts;
         }(),
         expected("2026-03-03 00:00", 1, "2026-03-03 23:40", 1, true, false, 0)},
        {"the twenty latest without a uuid: an older one",
         [&] {
             // One old fast plus twenty uuid-less fasts starting every 30 minutes from 2026-03-03
             // 00:00, each 20 minutes long. Because all twenty are skipped, the fast of 2026-03-01
             // is shown.
             std::vector<fixture::Fast> fasts{ended("old", "2026-03-01 08:00", "2026-03-01 20:00")};
             for (int i = 0; i < 20; ++i) fasts.push_back(withoutUuid(ended("", at(2 * 1440 + 30 * i), at(2 * 1440 + 30 * i + 20))));
             return fasts;
         }(),
         expected("2026-03-01 08:00", 1, "2026-03-01 20:00", 1, true, false, 0)},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message.
        SCOPED_TRACE(c.name);
        // A new container per case keeps one case's fasts out of the next.
        AppGroupFixture container;
        for (const auto& fasting : c.fasts)
            container.fast(fasting);
        EXPECT_EQ(openBuilder(container).makeFastingData(), c.expected);
    }
}

TEST_F(WidgetDataTest, FeedingWindowCountsRealHoursOverTheClockChange)
{
    // The clocks go forward at 02:00 on 29 March: eight hours after 23:00 is 08:00.
    platform::ScopedClock sunday(localDate("2026-03-29 10:00"));
    // The scoped clock makes 2026-03-29 10:00 "now", so the fast that ended the evening before
    // yields a feeding window.
    AppGroupFixture container;
    container.fast(withOffsets(fast("night", "2026-03-28 07:00", "2026-03-28 23:00", 16, true), 1, 1));
    EXPECT_EQ(openBuilder(container).makeFastingData(),
              expected("2026-03-28 23:00", 1, "2026-03-29 08:00", 1, true, true, 8));
}

TEST_F(WidgetDataTest, NoStoreNoFastingData)
{
    f.fast(fast("run", "2026-03-05 06:00", "2026-03-05 22:00", 16, false));
    auto builder = openBuilder(f);
    // First showing that this fixture does yield data means that the empty result below comes from
    // the null store alone.
    ASSERT_TRUE(builder.makeFastingData());
    EXPECT_FALSE(WidgetDataStore(builder.settings(), nullptr).makeFastingData());
}

// Each case drops one of the nine values from an otherwise complete record. The record is written,
// then read back from an in-memory store, and the read objects are mapped.
TEST_F(WidgetDataTest, MapsOnlyFastsWithAllNineValues)
{
    struct Case {
        const char* missing;
        std::function<void(fixture::Fast&)> drop;
    } cases[] = {
        {"none", [](fixture::Fast&) {}},
        {"uuid", [](fixture::Fast& f) { f.uuid.reset(); }},
        {"startDate", [](fixture::Fast& f) { f.start.reset(); }},
        {"endDate", [](fixture::Fast& f) { f.end.reset(); }},
        {"startDateOffset", [](fixture::Fast& f) { f.startDateOffset.reset(); }},
        {"endDateOffset", [](fixture::Fast& f) { f.endDateOffset.reset(); }},
        {"fastGoal", [](fixture::Fast& f) { f.goal.reset(); }},
        {"fastType", [](fixture::Fast& f) { f.fastType.reset(); }},
        {"isFastEnded", [](fixture::Fast& f) { f.isFastEnded.reset(); }},
        {"isFastTrackingEnded", [](fixture::Fast& f) { f.isFastTrackingEnded.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        AppGroupFixture container;
        // An end offset of 5.5 checks that a fractional offset survives the mapping.
        auto record = withOffsets(fast("F", "2026-03-04 20:00", "2026-03-05 12:00", 16, true, true), 1, 5.5);
        c.drop(record);
        container.fast(record);
        container.write();
        // Entity classes are registered before the store opens, so a fetch by the name
        // "VimoFasting" can build VimoFasting objects.
        registerEntityClasses();
        auto utility = DatastoreUtility::initInMemoryStore(false);
        // The list begins with a null entry, so mapFastings is also fed a null. The size check
        // below means exactly one object was fetched.
        std::vector<std::shared_ptr<VimoFasting>> fastings{nullptr};
        for (const auto& object : utility->fetchObjectsWithEntityName("VimoFasting", nullptr, {}))
            fastings.push_back(std::dynamic_pointer_cast<VimoFasting>(object));
        ASSERT_EQ(fastings.size(), 2u);

        // With any single value missing nothing is mapped. With all nine present only the fetched
        // record comes out, so the null entry yields nothing.
        auto mapped = WidgetDataStore::mapFastings(fastings);
        if (std::string(c.missing) != "none") {
            EXPECT_TRUE(mapped.empty());
            continue;
        }
        ASSERT_EQ(mapped.size(), 1u);
        EXPECT_EQ(mapped[0], (VimoFastingMapped{.uuid = "F",
                                                .startDate = localDate("2026-03-04 20:00"),
                                                .startDateOffset = 1,
                                                .endDate = localDate("2026-03-05 12:00"),
                                                .endDateOffset = 5.5,
                                                .fastGoal = 16,
                                                .fastType = 2,
                                                .isFastEnded = true,
                                                .isFastTrackingEnded = true}));
    }
}

// Sorting is ascending by start, and equal starts come out in reverse input order: a, c and e
// share 100 and end up e, c, a, ahead of d at 200 and b at 300.
TEST(SortFastingsByStartTest, AscendingWithEqualStartsReversed)
{
    auto at = [](const char* uuid, double start) {
        return VimoFastingMapped{.uuid = uuid, .startDate = platform::Date(start)};
    };
    std::vector<VimoFastingMapped> fastings{at("a", 100), at("b", 300), at("c", 100), at("d", 200), at("e", 100)};
    WidgetDataStore::sortFastingsByStart(fastings);
    std::vector<std::string> order;
    for (const auto& f : fastings)
        order.push_back(f.uuid);
    EXPECT_EQ(order, (std::vector<std::string>{"e", "c", "a", "d", "b"}));
}

}  // namespace
}  // namespace vimo::test
