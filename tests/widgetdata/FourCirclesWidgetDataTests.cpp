/*
 * Tests FourCirclesWidgetData::updatedForDate and the meal-split helpers. updatedForDate returns a
 * copy stamped with the given date, with the fast's percent and absolutePercent worked out for
 * that moment. The helpers turn per-slot totals into fractions of a goal and then scale those
 * fractions to the day's value.
 */
#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/WidgetDataStore.h"

#include "tests/support/LocalTime.h"

#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vimo::test {
namespace {

FourCirclesWidgetData withFast(const char* start, const char* end, bool isEnded = false, bool isFeeding = false)
{
    FourCirclesWidgetData data;
    // A non-default carbs value lets the equality check below show that fields unrelated to
    // fasting survive the copy.
    data.carbsData.eatenValue = 12;
    data.fastingData = FastingData{.startDate = localDate(start),
                                   .startOffset = 1,
                                   .endDate = localDate(end),
                                   .endOffset = 1,
                                   .isEnded = isEnded,
                                   .isFeeding = isFeeding,
                                   .goal = 16};
    return data;
}

TEST(UpdatedForDateTest, ProgressBeforeDuringAndAfterTheFast)
{
    // localDate and the spring-change case both depend on Berlin time.
    platform::ScopedTimeZone zone("Europe/Berlin");
    // The fast runs 16 hours. percent is held between 0 and 1, while absolutePercent grows past 1:
    // two hours over gives 18 / 16 = 1.125, and 12 hours into an 8-hour feeding window gives 1.5.
    // An ended fast that is not a feeding window, an end before the start, and a window of no
    // length all give 0.
    struct Case {
        const char* name;
        FourCirclesWidgetData data;
        const char* t;
        double percent;
        double absolutePercent;
    } cases[] = {
        {"before the start", withFast("2026-03-05 08:00", "2026-03-06 00:00"), "2026-03-05 07:59", 0, 0},
        {"at the start", withFast("2026-03-05 08:00", "2026-03-06 00:00"), "2026-03-05 08:00", 0, 0},
        {"a quarter in", withFast("2026-03-05 08:00", "2026-03-06 00:00"), "2026-03-05 12:00", 0.25, 0.25},
        {"at the end", withFast("2026-03-05 08:00", "2026-03-06 00:00"), "2026-03-06 00:00", 1, 1},
        {"two hours over", withFast("2026-03-05 08:00", "2026-03-06 00:00"), "2026-03-06 02:00", 1, 1.125},
        {"end before start", withFast("2026-03-05 08:00", "2026-03-05 07:00"), "2026-03-05 12:00", 0, 0},
        {"ended fast", withFast("2026-03-05 08:00", "2026-03-06 00:00", true), "2026-03-05 12:00", 0, 0},
        {"feeding window",
         withFast("2026-03-05 08:00", "2026-03-05 16:00", true, true), "2026-03-05 10:00", 0.25, 0.25},
        {"feeding window days ago",
         withFast("2026-03-01 08:00", "2026-03-01 16:00", true, true), "2026-03-01 20:00", 1, 1.5},
        {"feeding window of no length",
         withFast("2026-03-05 08:00", "2026-03-05 08:00", true, true), "2026-03-05 12:00", 0, 0},
        // The clocks go forward at 02:00: 20:00 to 12:00 is 15 hours, 7 of them gone by 04:00.
        {"over the spring change", withFast("2026-03-28 20:00", "2026-03-29 12:00"), "2026-03-29 04:00", 7.0 / 15,
         7.0 / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = localDate(c.t);
        auto updated = c.data.updatedForDate(t);
        // Every case has fasting data, so the optional must still hold a value after the update.
        ASSERT_TRUE(updated.fastingData);
        EXPECT_DOUBLE_EQ(updated.fastingData->percent, c.percent);
        EXPECT_DOUBLE_EQ(updated.fastingData->absolutePercent, c.absolutePercent);
        EXPECT_EQ(updated.date, t);

        // Only the date and the two percentages change, and only in the copy.
        auto expected = c.data;
        // The expected copy is the input with only the date and the two percentages replaced, so
        // any other field that changed would fail the comparison.
        expected.date = t;
        expected.fastingData->percent = updated.fastingData->percent;
        expected.fastingData->absolutePercent = updated.fastingData->absolutePercent;
        EXPECT_EQ(updated, expected);
        // The input's date stays unset, which shows that the update went to a copy.
        EXPECT_FALSE(c.data.date);
    }
}

TEST(UpdatedForDateTest, WithoutFastingDataOnlyTheDateChanges)
{
    FourCirclesWidgetData data;
    data.proteinData.value = 0.4;
    data.waterData = WaterData{500, 2000};
    // Any fixed instant will do here; only its passing through unchanged is checked.
    auto t = platform::Date(794000000);
    auto updated = data.updatedForDate(t);
    data.date = t;
    EXPECT_EQ(updated, data);
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // The sizes are asserted first so that the loop never indexes past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << "at " << i;
}

TEST(MealSplitTest, FractionsOfTheGoalRescaledToTheDaysValue)
{
    // A fraction is a slot total over the goal, 10 / 40 = 0.25. In "meals above the day" the
    // fractions add up to 1 against a day's value of 0.5, so each is halved. When the fractions
    // add up to 0, as in "nothing eaten" or 5 and -5, every share is 0, and goal 0 gives zeros
    // instead of a division.
    struct Case {
        const char* name;
        std::vector<double> totals;
        double goal;
        double value;
        std::vector<double> fractions;
        std::vector<double> shares;
    } cases[] = {
        {"shares follow the slots", {10, 5, 0, 0, 5}, 40, 0.5, {0.25, 0.125, 0, 0, 0.125}, {0.25, 0.125, 0, 0, 0.125}},
        // Meals that add up to more than the day's figure still share out only the day's value.
        {"meals above the day", {20, 20, 0, 0, 0}, 40, 0.5, {0.5, 0.5, 0, 0, 0}, {0.25, 0.25, 0, 0, 0}},
        {"goal 0", {10, 0, 0, 0, 0}, 0, 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"nothing eaten", {0, 0, 0, 0, 0}, 40, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"negative net carbs cancel out", {5, -5, 0, 0, 0}, 40, 0.25, {0.125, -0.125, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"empty", {}, 40, 0.5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fractions = WidgetDataStore::mealSlotFractions(c.totals, c.goal);
        expectNear(fractions, c.fractions);
        expectNear(WidgetDataStore::scaleMealFractions(fractions, c.value), c.shares);
    }
}

}  // namespace
}  // namespace vimo::test
