/*
 * Tests how the widget data store turns a test container into food rows: which meals and recipes
 * become recent or favourite rows and in what order, the info line, the over-goal flag, the adding
 * links and the emoji placeholder. The info line carries the priority nutrient, the serving and
 * the metric amount, and the over-goal flag compares against what is left of today's goal. Each
 * test writes the container through AppGroupFixture and only then opens a builder with
 * openBuilder, which reads the container as written at that moment. The clock from WidgetDataTest
 * stands at 10:00 on 5 March 2026, so meals dated that day are today's.
 */
#include "tests/widgetdata/WidgetDataFixture.h"

#include "widgetdata/Settings.h"

#include "store/VimoAppMeal.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using fixture::Food;
using fixture::Meal;
using fixture::Serving;

// Food rows in English with US number formats; each test sets the flags it needs.
class FoodRowsTest : public WidgetDataTest {
protected:
    // is_carbs_priority picks carbs over energy as the row's nutrient, and kCountNetCarbsMode
    // counts carbs less fibre.
    static platform::Dictionary defaults(bool carbsPriority, bool netCarbs) {
        return {{"user_language_code", "en"}, {"is_carbs_priority", carbsPriority}, {"kCountNetCarbsMode", netCarbs}};
    }

    platform::ScopedLocale locale{"en_US"};
};

// A one-unit "slice" serving whose fibre and calories default to 0, so net and total carbs agree
// unless fibre is given.
Serving slice(double carbs, double calories = 0, double fiber = 0) {
    return {.calories = calories, .carbohydrate = carbs, .fiber = fiber, .numberOfUnits = 1,
            .measurementDescription = "slice"};
}

// A food known to the diary by its food-database identifier and/or the user's own uuid.
Food food(const char* name, std::optional<int64_t> identifier = {}, std::optional<std::string> userFoodUUID = {}) {
    Food f{.name = name};
    // Both keys go into the food's extra fields; with neither, a food is never a repeat of
    // another, as the two Bread meals below show.
    if (identifier) f.extra["identifier"] = *identifier;
    if (userFoodUUID) f.extra["userFoodUUID"] = *userFoodUUID;
    return f;
}

std::vector<std::string> names(const std::vector<WidgetFood>& rows) {
    std::vector<std::string> out;
    for (const WidgetFood& row : rows) out.push_back(row.name);
    return out;
}

TEST_F(FoodRowsTest, RecentListIsEmptyWhenAnyMealCannotBeConverted) {
    // Builds count meals a minute apart from 06:00, food i having identifier i, so no meal repeats
    // another and each gives its own row.
    auto meals = [](int count) {
        std::vector<Meal> out;
        for (int i = 0; i < count; ++i) {
            out.push_back({.food = food("Food", i), .at = localDate("2026-03-05 06:00").addingTimeInterval(60.0 * i),
                           .serving = slice(1)});
        }
        return out;
    };
    // Takes the list by value, so each case changes only its own copy.
    auto with = [](std::vector<Meal> list, size_t index, const std::function<void(Meal&)>& change) {
        change(list[index]);
        return list;
    };
    struct Case {
        const char* name;
        std::vector<Meal> meals;
        size_t rows;
    };
    const Case cases[] = {
        {"every meal converts", meals(3), 3},
        {"no meals", {}, 0},
        {"one meal without a chosen serving", with(meals(3), 1, [](Meal& m) { m.serving.reset(); }), 0},
        {"one meal without a food", with(meals(3), 2, [](Meal& m) { m.food.reset(); }), 0},
        {"fifty meals, one without a chosen serving", with(meals(50), 37, [](Meal& m) { m.serving.reset(); }), 0},
        // A serving text that does not parse still converts: the meal falls back to the food's serving.
        {"a serving text that does not parse",
         with(meals(3), 0, [](Meal& m) { m.extra["chosenServingJSON"] = "{not json"; }), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh container per case, so one case's meals never reach the next.
        AppGroupFixture container;
        container.userDefaults(defaults(true, true));
        auto& today = container.day("2026-03-05");
        for (const Meal& meal : c.meals) today.meal(meal);
        // One meal that fails empties the whole list instead of losing just its row: the
        // fifty-meal case expects 0, not 49.
        EXPECT_EQ(openBuilder(container).makeRecentFoods().size(), c.rows);
    }
}

TEST_F(FoodRowsTest, RecentListHasOneRowPerRecipeAndFoodAtItsNewestMeal) {
    f.userDefaults(defaults(true, true));
    // Recipe meals name their recipe through associatedRecipe, and the recipe's fatsecretID or
    // userRecipeUUID is what makes two recipes repeats of each other.
    f.recipe({.name = "Frittata", .extra = {{"fatsecretID", 7}}});
    f.recipe({.name = "Frittata again", .extra = {{"fatsecretID", 7}}});
    f.recipe({.name = "Stew", .extra = {{"userRecipeUUID", "r-9"}}});
    f.recipe({.name = "Stew again", .extra = {{"userRecipeUUID", "r-9"}}});
    f.recipe({.name = "Soup"});  // neither identifier: never a repeat
    const Serving eggs{.carbohydrate = 0.6, .numberOfUnits = 1, .measurementDescription = "egg",
                       .metricServingAmount = 50, .metricServingUnit = "g"};
    auto recipeMeal = [](const char* at, const char* recipe) {
        // The recipe meal's food shares the identifier of the eggs: recipes and foods never meet.
        return Meal{.food = food("Egg in a recipe", 1), .at = at, .serving = slice(1), .associatedRecipe = recipe};
    };
    f.day("2026-03-05")
        .meal({.food = food("Eggs", 1), .at = "09:50", .serving = eggs, .quantity = 2})
        .meal(recipeMeal("09:40", "Frittata again"))
        .meal({.food = food("Eggs", 1), .at = "09:30", .serving = eggs, .quantity = 5})
        .meal({.food = food("Yogurt", {}, "u-1"), .at = "09:20", .serving = slice(4)})
        .meal(recipeMeal("09:10", "Frittata"))
        .meal(recipeMeal("09:00", "Soup"))
        .meal(recipeMeal("08:50", "Soup"))
        .meal({.food = food("Bread"), .at = "08:40", .serving = slice(12)})
        .meal({.food = food("Bread"), .at = "08:30", .serving = slice(12)});
    f.day("2026-03-04")
        .meal({.food = food("Yogurt", 2, "u-1"), .at = "20:00", .serving = slice(4)})
        .meal(recipeMeal("19:00", "Frittata"))
        .meal(recipeMeal("18:00", "Stew again"))
        .meal(recipeMeal("17:00", "Stew"))
        .meal({.food = food("Yogurt", 2), .at = "16:00", .serving = slice(4)});

    std::vector<WidgetFood> rows = openBuilder(f).makeRecentFoods();
    // Newest first over both days. The 09:30 eggs repeat the 09:50 ones by identifier 1, both
    // Frittatas repeat "Frittata again" by fatsecretID 7, and "Stew" repeats "Stew again" by r-9.
    // Yesterday's 20:00 yogurt repeats today's u-1 yogurt, while the 16:00 yogurt with identifier
    // 2 stays. Soup and Bread meals carry no identifier, so each of them stays.
    const std::vector<std::string> expected = {"Eggs",  "Frittata again", "Yogurt", "Soup", "Soup",
                                               "Bread", "Bread",          "Stew again", "Yogurt"};
    EXPECT_EQ(names(rows), expected);
    ASSERT_FALSE(rows.empty());
    // 0.6 g × 2 eggs = 1.2 g net carbs and 50 g × 2 = 100 g.
    EXPECT_EQ(rows[0].info, "1.2g net carbs \u2022 2 eggs \u2022 100g");  // the newer of the two egg meals
}

TEST_F(FoodRowsTest, FavouritesListRecipesFirstAndLeaveOutSavedMeals) {
    // Total carbs, so rows read "carbs" rather than "net carbs".
    f.userDefaults(defaults(true, false));
    f.recipe({.name = "Zucchini bake", .favorite = true, .addedToDay = false});
    f.recipe({.name = "bacon rolls", .favorite = true, .addedToDay = false});
    const Serving almonds{.carbohydrate = 0.2, .numberOfUnits = 28, .measurementDescription = "g"};
    f.favoriteFood({.name = "Almonds", .defaultServing = almonds});
    f.favoriteFood({.name = "Apple", .defaultServing = slice(3), .extra = {{"type", "My meal"}}});
    f.favoriteFood({.name = "Avocado", .defaultServing = slice(1), .extra = {{"type", "my meal"}}});
    WidgetDataStore store = openBuilder(f);

    std::vector<WidgetFood> rows = store.makeFavoriteFoods();
    // The two recipes come first, "bacon rolls" ahead of "Zucchini bake" though added after it.
    // Only "Apple", typed exactly "My meal", is left out; the lower-case "my meal" Avocado stays.
    const std::vector<std::string> expected = {"bacon rolls", "Zucchini bake", "Almonds", "Avocado"};
    EXPECT_EQ(names(rows), expected);
    ASSERT_EQ(rows.size(), 4u);
    // One default serving: 28 of a 28-unit serving of 0.2 g.
    EXPECT_EQ(rows[2].info, "0.2g carbs \u2022 28g");

    std::vector<std::shared_ptr<VimoAppMeal>> meals = store.fetchFavoriteFoodMeals();
    ASSERT_EQ(meals.size(), 2u);
    // The first favourite meal takes the 28 units of the almonds' default serving as its quantity.
    EXPECT_EQ(meals[0]->servingQuantity(), platform::Number(28));
}

TEST_F(FoodRowsTest, OverGoalComparesThePriorityNutrientWithWhatIsLeftOfTodaysRawGoal) {
    f.day("2026-03-05", {.currentCalories = 1950, .currentNetCarbs = 12})
        .meal({.food = food("Bread", 1), .at = "09:00", .serving = slice(10, 100, 5)})
        .meal({.food = food("Cheese", 2), .at = "08:00", .serving = slice(0, 40)})
        .meal({.food = food("Bran", 3), .at = "07:00", .serving = slice(4, 60, 9)});  // net carbs -5
    struct Case {
        const char* name;
        bool carbsPriority;
        bool netCarbs;
        double goalCarbs;
        double goalCalories;
        const char* breadInfo;
        std::vector<bool> overGoal;  // Bread, Cheese, Bran
    };
    // Eaten is today's 12 g, so goal 20 leaves 8 g and goal 12 leaves 0. A row is over when its
    // amount exceeds what is left: bread's 5 g net is within 8 g, its 10 g total is not, and at 0
    // left 5 g is over. With goal 5, 7 g beyond, bread's 10 g and bran's 4 g are over but cheese's
    // 0 g is not. The 1950 kcal eaten leave 50 or 150 kcal against 100, 40 and 60.
    const Case cases[] = {
        {"net carbs, 8 g left", true, true, 20, 0, "5g net carbs \u2022 1 slice", {false, false, false}},
        // Eaten still counts net carbs; the rows show and compare total carbs.
        {"total carbs, 8 g left", true, false, 20, 0, "10g carbs \u2022 1 slice", {true, false, false}},
        {"net carbs, goal reached", true, true, 12, 0, "5g net carbs \u2022 1 slice", {true, false, false}},
        {"total carbs, over the goal", true, false, 5, 0, "10g carbs \u2022 1 slice", {true, false, true}},
        {"energy, 50 kcal left", false, true, 20, 2000, "100 kcal \u2022 1 slice", {true, false, true}},
        {"energy, 150 kcal left", false, false, 20, 2100, "100 kcal \u2022 1 slice", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same container is rewritten for each case, and openBuilder then reads that case's
        // flags and goals.
        f.userDefaults(defaults(c.carbsPriority, c.netCarbs));
        f.settings({{"goalNetCarbs", c.goalCarbs}, {"goalCalories", c.goalCalories}});
        std::vector<WidgetFood> rows = openBuilder(f).makeRecentFoods();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].info, c.breadInfo);
        std::vector<bool> overGoal;
        for (const WidgetFood& row : rows) overGoal.push_back(row.isOverGoal);
        EXPECT_EQ(overGoal, c.overGoal);
    }
}

// The energy unit is the process-wide settings', read once.
TEST_F(FoodRowsTest, KilojoulesShowInTheTextWhileTheGoalStaysInKilocalories) {
    f.userDefaults(defaults(false, false));
    // energyUnits 2 is kilojoules, as the short-name test shows for raw value 2; the goal and the
    // day's 1900 eaten stay in kilocalories.
    f.settings({{"energyUnits", 2}, {"goalCalories", 2000}});
    f.recipe({.name = "Stew", .favorite = true, .addedToDay = false, .portionCount = 2, .servingName = "serving",
              .ingredients = {{.food = food("Beef"), .serving = slice(0, 200)}}});
    f.day("2026-03-05", {.currentCalories = 1900})
        .meal({.food = food("Bread", 1), .at = "09:00", .serving = slice(10, 100)})
        .meal({.food = food("Cheese", 2), .at = "08:00", .serving = slice(0, 150)});
    WidgetDataStore store = openBuilder(f);

    std::vector<WidgetFood> recent = store.makeRecentFoods();
    ASSERT_EQ(recent.size(), 2u);
    // 100 kcal × 4.184 = 418.4, shown as 418; the cheese's 150 kcal give 627.6, shown as 628.
    EXPECT_EQ(recent[0].info, "418 kJ \u2022 1 slice");
    EXPECT_FALSE(recent[0].isOverGoal);  // 100 kcal, 100 kcal left
    EXPECT_EQ(recent[1].info, "628 kJ \u2022 1 slice");
    // 150 kcal against 100 left is over.
    EXPECT_TRUE(recent[1].isOverGoal);

    std::vector<WidgetFood> favorites = store.makeFavoriteFoods();
    ASSERT_EQ(favorites.size(), 1u);
    EXPECT_EQ(favorites[0].info, "418 kJ \u2022 1 serving");  // half of 200 kcal
}

TEST_F(FoodRowsTest, RecipeRowsShowTheEatenShareAndWhoseRecipeItIs) {
    f.userDefaults(defaults(true, false));
    std::vector<Meal> flourAndMilk = {{.food = food("Flour"), .serving = slice(10)},
                                      {.food = food("Milk"), .serving = slice(20)}};
    f.recipe({.name = "Bread", .favorite = true, .addedToDay = false, .portionCount = 4, .eatenServingQuantity = 2,
              .servingName = "serving", .ingredients = flourAndMilk, .extra = {{"isUserRecipe", 1}}});
    f.recipe({.name = "Cake", .favorite = true, .addedToDay = false, .ingredients = flourAndMilk});
    f.recipe({.name = "Dip", .favorite = true, .addedToDay = false, .extra = {{"isUserRecipe", 0}}});
    f.recipe({.favorite = true, .addedToDay = false});  // no name, no row

    std::vector<WidgetFood> rows = openBuilder(f).makeFavoriteFoods();
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        const char* name;
        const char* info;
        bool isRecipe;
        bool isMyRecipe;
    };
    // Bread is 10 g flour and 20 g milk over 4 portions with 2 eaten: 30 / 4 × 2 = 15 g. Cake and
    // Dip have no portion count or serving name, so they show the whole recipe and a bare 1, and
    // Dip with no ingredients shows 0 g. isUserRecipe 1 sets isMyRecipe and clears isRecipe, while
    // isUserRecipe 0 reads like no flag.
    const Expected expected[] = {
        {"Bread", "15g carbs \u2022 2 servings", false, true},
        {"Cake", "30g carbs \u2022 1", true, false},
        {"Dip", "0g carbs \u2022 1", true, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].info, expected[i].info);
        EXPECT_EQ(rows[i].isRecipe, expected[i].isRecipe);
        EXPECT_EQ(rows[i].isMyRecipe, expected[i].isMyRecipe);
    }
}

TEST_F(FoodRowsTest, RowInfoCarriesTheServingFormsAndTheMetricAmount) {
    f.userDefaults(defaults(true, true));
    VimoServingPresentable slices;
    slices.setCarbohydrate(2);
    slices.setNumberOfUnits(1);
    slices.setMeasurementDescription("slice");
    slices.setMeasurementDescriptionSingle("ломтик");
    slices.setMeasurementDescriptionFew("ломтика");
    slices.setMeasurementDescriptionOther("ломтиков");
    slices.setMetricServingAmount(30);
    slices.setMetricServingUnit("g");
    Food bread = food("Бородинский", 1);
    bread.extra["region"] = "RU";
    const Serving cup{.carbohydrate = 12, .numberOfUnits = 1, .measurementDescription = "cup",
                      .metricServingAmount = 240, .metricServingUnit = "ml"};
    // The bread has no serving of its own: the chosen-serving text built from slices supplies 2 g
    // carbs, the Russian forms and 30 g, and region RU picks the Slavic rule.
    f.day("2026-03-05")
        .meal({.food = bread, .at = "09:00", .quantity = 3,
               .extra = {{"chosenServingJSON", slices.toJSONString().value_or("")}}})
        .meal({.food = food("Milk", 2), .at = "08:00", .serving = cup, .quantity = 2});

    std::vector<WidgetFood> rows = openBuilder(f).makeRecentFoods();
    ASSERT_EQ(rows.size(), 2u);
    // 3 × 2 g = 6 g, the few form for 3 and 3 × 30 g = 90 g; milk gives 2 × 12 g = 24 g, the
    // catalogue plural "cups" and 2 × 240 ml.
    EXPECT_EQ(rows[0].info, "6g net carbs \u2022 3 ломтика \u2022 90g");
    EXPECT_EQ(rows[1].info, "24g net carbs \u2022 2 cups \u2022 480ml");
}

TEST_F(FoodRowsTest, AddingLinksKeepTheIdentifierInOnePathSegment) {
    f.userDefaults(defaults(true, true));
    // Characters that would end the path segment or start a query or fragment are percent-escaped:
    // "/" as %2F, "?" as %3F, "#" as %23, a space as %20 and "%" itself as %25. Dots stay as they
    // are, and a food with no uuid ends the link with an empty segment.
    struct Case {
        std::optional<std::string> uuid;
        const char* expected;
    };
    const Case cases[] = {
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "vimo://widget/recent/add/E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
        {"a/b?c#d", "vimo://widget/recent/add/a%2Fb%3Fc%23d"},
        {"../x", "vimo://widget/recent/add/..%2Fx"},
        {"..", "vimo://widget/recent/add/.."},
        {"a b%20", "vimo://widget/recent/add/a%20b%2520"},
        {std::nullopt, "vimo://widget/recent/add/"},
    };
    auto& today = f.day("2026-03-05");
    platform::Date first = localDate("2026-03-05 09:00");
    int minute = 0;
    for (const Case& c : cases) {
        Food item = food("Item", minute);
        item.uuid = c.uuid;
        // Each meal is a minute earlier than the last, so newest-first rows follow the table;
        // minute also gives each food its own identifier, so none is dropped as a repeat.
        today.meal({.food = item, .at = first.addingTimeInterval(-60.0 * minute++), .serving = slice(1)});
    }
    f.favoriteFood({.name = "Pecans", .defaultServing = slice(1), .uuid = "a/b?c#d"});
    WidgetDataStore store = openBuilder(f);

    std::vector<WidgetFood> rows = store.makeRecentFoods();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].expected);
        EXPECT_EQ(rows[i].addingURL.absoluteString(), cases[i].expected);
        // The escaped "?" and "#" stay in the path, so the link has no query or fragment.
        EXPECT_EQ(rows[i].addingURL.query(), std::nullopt);
        EXPECT_EQ(rows[i].addingURL.fragment(), std::nullopt);
    }
    std::vector<WidgetFood> favorites = store.makeFavoriteFoods();
    ASSERT_EQ(favorites.size(), 1u);
    // Favourites use the favorite path with the same escaping.
    EXPECT_EQ(favorites[0].addingURL.absoluteString(), "vimo://widget/favorite/add/a%2Fb%3Fc%23d");
}

TEST_F(FoodRowsTest, AddingLinksUseTheBundlesURLScheme) {
    // The container's Info.plist sets the scheme that replaces vimo in the link.
    AppGroupFixture container(InfoPlist{.urlScheme = "lowcarb"});
    container.userDefaults(defaults(true, true));
    container.day("2026-03-05").meal({.food = Food{.name = "Eggs", .uuid = "e-1"}, .serving = slice(1)});
    std::vector<WidgetFood> rows = openBuilder(container).makeRecentFoods();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].addingURL.absoluteString(), "lowcarb://widget/recent/add/e-1");
}

TEST_F(FoodRowsTest, EmojiLineFollowsThePriorityAtItsFirstReadAndWithoutAStore) {
    f.userDefaults(defaults(true, true));
    f.favoriteFood({.name = "Pecans", .defaultServing = slice(1)});
    f.day("2026-03-05").meal({.food = food("Eggs", 1), .serving = slice(1)});
    openBuilder(f);  // writes the container and points the preferences at it
    // A store without a persistent store: every list below is empty, while the emoji line needs
    // only the settings and preferences.
    WidgetDataStore store(Settings::init(), nullptr);

    EXPECT_TRUE(store.makeRecentFoods().empty());
    EXPECT_TRUE(store.makeFavoriteFoods().empty());
    EXPECT_TRUE(store.fetchFavoriteFoodMeals().empty());

    const std::string carbsLine = "\U0001F951 \U0001F95A \U0001F953 \U0001F9C0";
    const std::string energyLine = "\U0001F969 \U0001F357 \U0001F356 \U0001F953";
    EXPECT_EQ(store.foodWidgetEmojiPlaceholder(), carbsLine);
    // Four emoji of four UTF-8 bytes each plus three spaces make 19 bytes.
    EXPECT_EQ(carbsLine.size(), 19u);
    f.groups().writeUserDefaults(defaults(false, true));
    // The store keeps the line of its first read after the priority turns to energy; only a newly
    // built store shows the energy line.
    EXPECT_EQ(store.foodWidgetEmojiPlaceholder(), carbsLine);
    EXPECT_EQ(WidgetDataStore(Settings::init(), nullptr).foodWidgetEmojiPlaceholder(), energyLine);
}

}  // namespace
}  // namespace vimo::test
