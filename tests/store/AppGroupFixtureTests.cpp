// The fixture builder that the tests of every layer above the store rely on.
#include "WidgetQueriesFixture.h"

#include "store/SharedPreference.h"
#include "store/VimoDay.h"
#include "store/VimoExercise.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "store/VimoWeight.h"

#include "platform/foundation/PropertyList.h"

#include <filesystem>
#include <stdexcept>

namespace vimo::test {
namespace {

using AppGroupFixtureTest = WidgetQueriesTest;
using fixture::Food;
using fixture::Serving;

// The fixture builds one favourite recipe and one day, and the store reads them back through the
// entity classes: the day's totals, weight, exercise and meals, the recent meals, and the
// favourite recipe with its eaten meals and ingredients.
TEST_F(AppGroupFixtureTest, RecordsReadBackThroughTheEntityClasses) {
    f.recipe({.name = "Frittata",
              .favorite = true,
              .addedToDay = false,
              .ingredients = {{.food = Food{.name = "Spinach"}, .uuid = "spinach"}}});
    // The day holds two meals and one exercise. The eggs meal has slot 2, a time of 08:30 and
    // quantity 3 of a 2-unit serving; the second meal names the recipe as its associated recipe
    // instead of a food.
    f.day("2026-03-05", {.currentNetCarbs = 12, .currentWater = 750, .weightKg = 80})
        .meal({.food = Food{.name = "Eggs"},
               .slot = 2,
               .at = "08:30",
               .serving = Serving{.carbohydrate = 10, .fiber = 4, .sugarAlcohols = 1, .numberOfUnits = 2},
               .quantity = 3,
               .uuid = "eggs"})
        .meal({.associatedRecipe = "Frittata", .uuid = "frittata"})
        .exercise({.unitEnum = 3, .met = 4, .time = 30});
    auto store = queries();

    auto day = store->getDayWithDate(localDate("2026-03-05"));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->currentNetCarbs(), platform::Number(12));
    EXPECT_EQ(day->currentWater(), platform::Number(750));
    ASSERT_TRUE(day->weight());
    EXPECT_EQ(day->weight()->kg(), platform::Number(80));
    ASSERT_EQ(day->exercises().size(), 1u);
    ASSERT_TRUE(day->exercises()[0]->session());
    EXPECT_EQ(day->exercises()[0]->session()->time(), platform::Number(30));
    EXPECT_EQ(day->meals().size(), 2u);

    auto meals = store->fetchRecentMeals();
    // The test expects the recipe meal ahead of the eggs meal, so meals[1] is the eggs meal.
    ASSERT_EQ(uuids(meals), (std::vector<std::string>{"frittata", "eggs"}));
    auto eggs = meals[1];
    EXPECT_EQ(eggs->timestamp(), localDate("2026-03-05 08:30"));
    // The slot passed to the fixture as .slot = 2 comes back as dailyBreakdown.
    EXPECT_EQ(eggs->dailyBreakdown(), platform::Number(2));
    ASSERT_TRUE(eggs->food());
    EXPECT_EQ(eggs->food()->name(), "Eggs");
    // 3 servings of 2 units: (10 - 4 - 1) × 1.5.
    EXPECT_EQ(eggs->netCarbs().doubleValue(), 7.5);

    auto recipes = store->fetchFavoriteRecipes();
    ASSERT_EQ(recipes.size(), 1u);
    // Only the day's meal that named "Frittata" as its associated recipe is linked to the recipe
    // as an eaten meal.
    EXPECT_EQ(uuids(recipes[0]->eatenMeals()), (std::vector<std::string>{"frittata"}));
    auto ingredients = recipes[0]->ingredients();
    ASSERT_EQ(uuids(ingredients), (std::vector<std::string>{"spinach"}));
    // An ingredient belongs to its recipe and not to a day, so it has no vimoDay.
    EXPECT_FALSE(ingredients[0]->vimoDay());
}

TEST_F(AppGroupFixtureTest, PropertyListsHoldExactlyTheGivenKeys) {
    // A write made before any settings or user defaults were given creates neither property list
    // file.
    f.write();
    EXPECT_FALSE(std::filesystem::exists(f.settingsFile()));
    EXPECT_FALSE(std::filesystem::exists(f.userDefaultsFile()));

    // The two settings calls merge. The file then holds both keys and nothing more, and the user
    // defaults reach SharedPreference's readers.
    f.settings({{"goalNetCarbs", 25}});
    f.settings({{"energyUnits", 1}});
    f.userDefaults({{"calculatorfinish", true}, {"user_language_code", "de"}});
    f.write();
    auto settings = platform::PropertyList::readFile(f.settingsFile());
    ASSERT_TRUE(settings);
    EXPECT_EQ(*settings, platform::Value(platform::Dictionary{{"goalNetCarbs", 25}, {"energyUnits", 1}}));
    EXPECT_TRUE(SharedPreference::shared()->isCalculatorFinished());
    EXPECT_EQ(SharedPreference::shared()->languageCode(), "de");
}

TEST_F(AppGroupFixtureTest, LaterWritesAddOnlyTheNewRecords) {
    f.day("2026-03-05");
    f.fast({.start = "2026-03-05 08:00", .isFastEnded = false});
    // The second write must add only the day and the fast declared after the first write. Two days
    // and two open fasts result, not copies of the records already written.
    f.write();
    auto& yesterday = f.day("2026-03-04");
    f.fast({.start = "2026-03-04 08:00", .isFastEnded = false});
    f.write();
    // A day that has already been written can no longer take meals; adding one throws logic_error.
    EXPECT_THROW(yesterday.meal({}), std::logic_error);

    auto store = queries();
    EXPECT_EQ(store->datastoreUtility()->countObjectsWithEntityName("VimoDay", nullptr), 2u);
    EXPECT_EQ(store->getNonCompleteFastings().size(), 2u);
}

TEST_F(AppGroupFixtureTest, LocalDatesAreReadInTheDeviceTimeZone) {
    struct Case {
        const char* zone;
        const char* text;
        const char* instant;
    } cases[] = {
        {"Europe/Berlin", "2026-03-05", "2026-03-04T23:00:00Z"},
        {"Europe/Berlin", "2026-03-05 23:59:30", "2026-03-05T22:59:30Z"},
        {"Asia/Kolkata", "2026-03-05 08:30", "2026-03-05T03:00:00Z"},
        // A wall-clock time that the change to summer time skips moves on by the gap.
        {"America/New_York", "2026-03-08 02:30", "2026-03-08T07:30:00Z"},
        {"Asia/Kolkata", "2026-03-05T08:30:00Z", "2026-03-05T08:30:00Z"},
    };
    // Each case sets the zone only for its own scope. Berlin is UTC+1 in March, so midnight on 5
    // March is 23:00 UTC on the 4th. Kolkata is UTC+5:30, so 08:30 there is 03:00 UTC. A text
    // ending in Z is read as UTC in any zone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        platform::ScopedTimeZone inZone(c.zone);
        EXPECT_EQ(localDate(c.text).iso8601(), c.instant);
    }
    // A bare time is on the record's day, or today for a record of no day.
    EXPECT_EQ(When("23:59:30").resolve(localDate("2026-03-04")).iso8601(), "2026-03-04T22:59:30Z");
    // With no record day, the bare time falls on today, which here is 5 March; 08:00 in Berlin is
    // 07:00 UTC.
    EXPECT_EQ(When("08:00").resolve().iso8601(), "2026-03-05T07:00:00Z");

    // Each of these is refused with invalid_argument: empty text, a time without a date, another
    // date order, trailing characters, an hour past 23, a day the month lacks, and words after the
    // time.
    for (const char* typo : {"", "08:30", "05.03.2026", "2026-03-05x", "2026-03-05 25:00", "2026-02-30",
                             "2026-03-05 08:30:00 extra"}) {
        SCOPED_TRACE(typo);
        EXPECT_THROW(localDate(typo), std::invalid_argument);
    }
}

}  // namespace
}  // namespace vimo::test
