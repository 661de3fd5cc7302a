/*
 * Tests the other WidgetPersistentStore queries: day lookup by date, recent meals, favourite foods
 * and recipes, whether each query hands out faults or loaded objects, the shared manager, and the
 * empty answers when the store cannot answer. Most tests fill the fixture f, call queries() to
 * write it and open a fresh store, then compare uuids or names of the results in order. The last
 * test builds its own bundle whose model gives each entity only a note attribute, and also opens a
 * store with no utility at all.
 */
#include "WidgetQueriesFixture.h"

#include "store/VimoDay.h"
#include "store/VimoFasting.h"
#include "store/VimoFoodPresentable.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"

#include <cstdio>
#include <functional>
#include <optional>

namespace vimo::test {
namespace {

using platform::store::ManagedObjectPtr;

// Converts a vector of entity pointers into base ManagedObjectPtr values, so results of different
// entity types can be returned through one std::function type in the fault test.
template <class Entity>
std::vector<ManagedObjectPtr> objects(const std::vector<std::shared_ptr<Entity>>& entities) {
    return {entities.begin(), entities.end()};
}

// Only a date equal to the stored day start finds the day; one second later already misses. So
// getDayWithDate matches the exact stored date and does not search for the day containing it. A
// missing date finds nothing.
TEST_F(WidgetQueriesTest, DayLookupMatchesTheStoredDateExactly) {
    f.day("2026-03-04");
    f.day("2026-03-05");
    auto store = queries();
    struct Case {
        const char* name;
        std::optional<platform::Date> date;
        std::optional<platform::Date> found;
    } cases[] = {
        {"no date", std::nullopt, std::nullopt},
        {"today's start", localDate("2026-03-05"), localDate("2026-03-05")},
        {"yesterday's start", localDate("2026-03-04"), localDate("2026-03-04")},
        {"a second after the start", localDate("2026-03-05 00:00:01"), std::nullopt},
        {"later that day", localDate("2026-03-05 10:00"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto day = store->getDayWithDate(c.date);
        // Presence is asserted first, so a lookup that wrongly misses stops the case before the
        // null day is dereferenced.
        ASSERT_EQ(day != nullptr, c.found.has_value());
        if (day) {
            EXPECT_EQ(day->date(), c.found);
        }
    }
}

// Each row is a meal on 5 March, one minute after the previous row, with one flag varied. Listed
// rows go to the front of expected because the query lists newest first. A missing isPlanned flag
// or a missing food isRemoved flag counts as not set, and a meal without food is kept. A planned
// meal, a meal whose food is removed and a meal without a timestamp are left out.
TEST_F(WidgetQueriesTest, RecentMealsLeaveOutPlannedRemovedDaylessAndUntimedMeals) {
    using fixture::Food;
    struct Case {
        fixture::Meal meal;
        bool listed;
    } cases[] = {
        {{.at = "08:00", .uuid = "flagsMissing"}, true},
        {{.food = Food{.isRemoved = false}, .at = "08:01", .uuid = "foodKept"}, true},
        {{.food = Food{.isRemoved = true}, .at = "08:02", .uuid = "foodRemoved"}, false},
        {{.food = std::nullopt, .at = "08:03", .uuid = "withoutFood"}, true},
        {{.at = "08:04", .isPlanned = false, .uuid = "notPlanned"}, true},
        {{.at = "08:05", .isPlanned = true, .uuid = "planned"}, false},
        {{.at = std::nullopt, .uuid = "withoutTimestamp"}, false},
    };
    auto& today = f.day("2026-03-05");
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        today.meal(c.meal);
        if (c.listed) expected.insert(expected.begin(), *c.meal.uuid);  // newest first
    }
    // Added with f.meal rather than today.meal, so it belongs to no day. It is the newest meal of
    // all and must still be absent.
    f.meal({.at = "2026-03-05 08:06", .uuid = "withoutDay"});
    EXPECT_EQ(uuids(queries()->fetchRecentMeals()), expected);
}

// Sixty qualifying meals are added one minute apart from 07:00, named m00 to m59. The limit of
// fifty keeps m59 down to m10, newest first, and drops m00 to m09.
TEST_F(WidgetQueriesTest, RecentMealsAreTheFiftyNewestThatQualify) {
    auto& today = f.day("2026-03-05");
    platform::Date first = localDate("2026-03-05 07:00");
    for (int i = 0; i < 60; ++i) {
        char uuid[8];
        std::snprintf(uuid, sizeof uuid, "m%02d", i);
        // addingTimeInterval takes seconds, so meal i lies 60*i seconds after 07:00; for example,
        // m59 is at 07:59.
        today.meal({.at = first.addingTimeInterval(60.0 * i), .uuid = uuid});
    }
    // Newer than all of them, but left out before the limit counts.
    today.meal({.at = "22:00", .isPlanned = true, .uuid = "planned"});
    today.meal({.food = fixture::Food{.isRemoved = true}, .at = "22:01", .uuid = "removed"});

    auto store = queries();
    auto meals = store->fetchRecentMeals();
    std::vector<std::string> expected;
    // Counting down from 59 to 10 gives the fifty uuids, newest first.
    for (int i = 59; i >= 10; --i) {
        char uuid[8];
        std::snprintf(uuid, sizeof uuid, "m%02d", i);
        expected.push_back(uuid);
    }
    // If the limit were applied before the planned and removed meals were dropped, only 48 would
    // remain, m59 to m12, and this comparison would fail.
    EXPECT_EQ(uuids(meals), expected);
}

// Each query gets exactly one qualifying row, and the single result is checked for being a fault:
// the day and fasting queries hand out faults, the meal and recipe queries loaded objects. The
// fast runs from 4 March 20:00 to 5 March 08:00 with isFastEnded false. That one row therefore
// counts as not complete, as a fast of 5 March, and as ended before 6 March.
TEST_F(WidgetQueriesTest, QueriesHandOutFaultsOrLoadedObjectsAsDeclared) {
    f.day("2026-03-05").meal({.at = "08:00", .uuid = "meal"});
    f.fast({.start = "2026-03-04 20:00", .end = "2026-03-05 08:00", .isFastEnded = false});
    f.recipe({.name = "Frittata", .favorite = true, .addedToDay = false});
    auto store = queries();
    platform::Date today = localDate("2026-03-05");
    struct Case {
        const char* query;
        std::function<std::vector<ManagedObjectPtr>()> run;
        bool faults;
    } cases[] = {
        {"getDayWithDate", [&] { return std::vector<ManagedObjectPtr>{store->getDayWithDate(today)}; }, true},
        {"getNonCompleteFastings", [&] { return objects(store->getNonCompleteFastings()); }, true},
        {"getFastingsForDate", [&] { return objects(store->getFastingsForDate(today)); }, true},
        {"getFastingsBeforeDate",
         [&] { return objects(store->getFastingsBeforeDate(localDate("2026-03-06"))); }, true},
        {"fetchRecentMeals", [&] { return objects(store->fetchRecentMeals()); }, false},
        {"fetchFavoriteRecipes", [&] { return objects(store->fetchFavoriteRecipes()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        auto results = c.run();
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0]);
        EXPECT_EQ(results[0]->isFault(), c.faults);
    }
}

// Names come back in plain byte order, so "avocado" sorts after "Walnuts". The removed Cashews is
// left out, and a missing isRemoved flag counts as kept. Almonds, first in the list, also shows
// that its default serving and its servings come back with their stored values.
TEST_F(WidgetQueriesTest, FavoriteFoodsLeaveOutRemovedOnesAndFollowTheirNames) {
    f.favoriteFood({.name = "Walnuts"});
    f.favoriteFood({.name = "Cashews", .isRemoved = true});
    f.favoriteFood({.name = "avocado", .isRemoved = false});
    f.favoriteFood({.name = "Almonds",
                    .isRemoved = false,
                    .servings = {{.carbohydrate = 5, .measurementDescription = "cup"}},
                    .defaultServing = fixture::Serving{.carbohydrate = 2, .measurementDescription = "handful"}});
    auto foods = queries()->fetchFavoriteFoods();

    std::vector<std::string> names;
    for (const auto& food : foods) names.push_back(food->name().value_or("?"));
    // The plain name order puts capitals first.
    EXPECT_EQ(names, (std::vector<std::string>{"Almonds", "Walnuts", "avocado"}));
    ASSERT_FALSE(foods.empty());
    const auto& almonds = *foods[0];
    ASSERT_TRUE(almonds.defaultServing());
    EXPECT_EQ(almonds.defaultServing()->measurementDescription(), "handful");
    ASSERT_TRUE(almonds.servings());
    ASSERT_EQ(almonds.servings()->size(), 1u);
    EXPECT_EQ((*almonds.servings())[0]->carbohydrate(), platform::Number(5));
}

// A recipe qualifies only with favorite true and addedToDay false. A missing value in either flag
// leaves the recipe out, as do addedToDay true and favorite false. The qualifying names are
// compared with case folded and accents decomposed, across both Latin and Cyrillic rows.
TEST_F(WidgetQueriesTest, FavoriteRecipesAreOrderedByNameIgnoringCase) {
    struct Case {
        const char* name;
        std::optional<bool> favorite;
        std::optional<bool> addedToDay;
    } cases[] = {
        {"Banana bread", true, false},  {"Блины", true, false},         {"éclair", true, false},
        {"apple pie", true, false},     {"Éclair tart", true, false},   {"блинчики", true, false},
        {"zucchini cake", true, false}, {"added to a day", true, true}, {"not a favourite", false, false},
        {"favourite flag missing", std::nullopt, false},                {"day flag missing", true, std::nullopt},
        {"Äpfel crumble", true, false}, {"Ёлочка", true, false},        {"Ель", true, false},
        {"E\xCC\x81" "CLAIR", true, false},  // decomposed: E and a combining acute
    };
    for (const Case& c : cases) f.recipe({.name = c.name, .favorite = c.favorite, .addedToDay = c.addedToDay});

    std::vector<std::string> names;
    for (const auto& recipe : queries()->fetchFavoriteRecipes()) names.push_back(recipe->name().value_or("?"));
    // Folded case and decomposed letters: "Ä" among the a's, "Ё" among the "Е"s,
    // precomposed and decomposed "É" alike (in the order of their rows).
    EXPECT_EQ(names, (std::vector<std::string>{"apple pie", "Äpfel crumble", "Banana bread", "éclair",
                                               "E\xCC\x81" "CLAIR", "Éclair tart", "zucchini cake", "блинчики", "Блины",
                                               "Ёлочка", "Ель"}));
}

// sharedManager hands out the same instance on each call. That instance uses
// DatastoreUtility::shared() and sees the day the fixture wrote.
TEST_F(WidgetQueriesTest, SharedManagerIsOneInstanceOverTheSharedStore) {
    f.day("2026-03-05");
    f.write();
    auto manager = WidgetPersistentStore::sharedManager();
    EXPECT_EQ(WidgetPersistentStore::sharedManager(), manager);
    EXPECT_EQ(manager->datastoreUtility(), DatastoreUtility::shared());
    EXPECT_TRUE(manager->getDayWithDate(localDate("2026-03-05")));
}

// Every query names keys that this model's entities do not have.
constexpr const char* kKeylessModel = R"({
  "name": "Keyless",
  "configurations": {"Local": [], "Cloud": ["VimoDay", "VimoMeal", "VimoFasting", "FavoriteFood", "VimoRecipe"]},
  "entities": [
    {"name": "VimoDay", "attributes": [{"name": "note", "type": "string"}]},
    {"name": "VimoMeal", "attributes": [{"name": "note", "type": "string"}]},
    {"name": "VimoFasting", "attributes": [{"name": "note", "type": "string"}]},
    {"name": "FavoriteFood", "attributes": [{"name": "note", "type": "string"}]},
    {"name": "VimoRecipe", "attributes": [{"name": "note", "type": "string"}]}
  ]
})";

// The bundle makes Keyless the data model, so the in-memory store holds one row of each entity
// with only a note set. Every query then names keys the rows lack and must answer null or empty.
// The same checks run on a store opened without any utility.
TEST_F(WidgetQueriesTest, QueriesAnswerEmptyWhenTheStoreCannotAnswerThem) {
    TempDir resources;
    writeFile(resources / "Keyless.momd/model.json", kKeylessModel);
    TestBundle keyless(InfoPlist{.dataModelName = "Keyless", .persistentContainerName = "Keyless"},
                       {resources.path()});
    auto utility = DatastoreUtility::initInMemoryStore(false);
    const char* entities[] = {"VimoDay", "VimoMeal", "VimoFasting", "FavoriteFood", "VimoRecipe"};
    for (const char* entity : entities) {
        utility->insertNewObjectWithEntityName(entity, [](const auto& object) { object->setValue("x", "note"); });
    }
    utility->saveContext();
    // The rows are there; only the queries' keys are missing.
    ASSERT_EQ(utility->fetchObjectsWithEntityName("VimoFasting", nullptr, {}).size(), 1u);

    auto withStore = WidgetPersistentStore::initPersistentService(utility);
    // A null utility still gives a store, and every query on it answers empty or null.
    auto withoutStore = WidgetPersistentStore::initPersistentService(nullptr);
    platform::Date today = localDate("2026-03-05");
    for (const auto& store : {withStore, withoutStore}) {
        SCOPED_TRACE(store == withStore ? "keyless store" : "no store");
        EXPECT_FALSE(store->getDayWithDate(today));
        EXPECT_TRUE(store->getNonCompleteFastings().empty());
        EXPECT_TRUE(store->getFastingsForDate(today).empty());
        EXPECT_TRUE(store->getFastingsBeforeDate(today).empty());
        EXPECT_TRUE(store->fetchRecentMeals().empty());
        EXPECT_TRUE(store->fetchFavoriteFoods().empty());
        EXPECT_TRUE(store->fetchFavoriteRecipes().empty());
    }
}

}  // namespace
}  // namespace vimo::test
