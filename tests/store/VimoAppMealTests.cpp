/*
 * Checks VimoAppMeal, a portion of a food that is built either directly or from a stored VimoMeal.
 * It covers how the quantity, serving and nutrient values fall back and scale, what the quantity
 * setter logs, and which fields the initializers and copies take. Most tests build meals with the
 * portion helper and no store; the last two insert VimoMeal records through the EntityTest
 * fixture.
 */
#include "EntityTestStore.h"

#include "store/VimoAppMeal.h"
#include "store/VimoDay.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/SystemLog.h"

using platform::Date;
using platform::Number;

namespace vimo::test {
namespace {

using Lines = std::vector<std::string>;
using ServingPtr = std::shared_ptr<VimoServingPresentable>;

ServingPtr serving(const char* json) { return VimoServingPresentable::initWithJSONString(json); }

std::shared_ptr<VimoFoodPresentable> foodWithDefault(ServingPtr defaultServing) {
    auto food = std::make_shared<VimoFoodPresentable>();
    food->setDefaultServing(std::move(defaultServing));
    return food;
}

// Builds a meal with timestamp 0, daily breakdown 1 and uuid m. The food may be null, so the
// serving falls back only when a food with a default is given.
std::shared_ptr<VimoAppMeal> portion(OptionalNumber quantity, ServingPtr chosen,
                                     std::shared_ptr<VimoFoodPresentable> food = nullptr) {
    return VimoAppMeal::initWithServingQuantity(quantity, std::move(food), std::move(chosen), Date(0), 1, "m");
}

// A Recipe with a fixed description, so the recipe line the setter logs can be matched exactly.
class Pancakes : public Recipe {
public:
    std::string description() const override { return "<Recipe: Pancakes>"; }
};

TEST(VimoAppMeal, QuantityFallsBackToUnitsThenOne) {
    struct Case {
        const char* name;
        OptionalNumber stored;
        const char* servingJSON;  // none: no serving anywhere
        Number quantity;
        float coef;
    } cases[] = {
        {"stored quantity", 3, R"({"number_of_units": 2})", 3, 1.5f},
        {"zero: the serving's units", 0, R"({"number_of_units": 2})", 2.0f, 1},
        {"negative: the serving's units", -1, R"({"number_of_units": 0.5})", 0.5f, 1},
        {"absent: the serving's units", std::nullopt, R"({"number_of_units": 2})", 2.0f, 1},
        {"no units: 1", 0, R"({"number_of_units": 0})", 1, 1},
        {"no serving anywhere: 1", 0, nullptr, 1, 1},
        {"units absent divide by 1", 3, R"({"calories": 5})", 3, 3},
        {"quantity over units in single precision", 1.3, R"({"number_of_units": 3})", 1.3, 1.3f / 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log;
        auto meal = portion(c.stored, c.servingJSON ? serving(c.servingJSON) : nullptr);
        EXPECT_EQ(meal->servingQuantity(), c.quantity);
        EXPECT_EQ(meal->quantityCoef(), c.coef);
        EXPECT_TRUE(log.lines().empty());  // only the setter logs
    }
    // The fallback does not replace what was stored.
    auto meal = portion(0, serving(R"({"number_of_units": 2})"));
    meal->setChoosenServing(serving(R"({"number_of_units": 4})"));
    // The new serving's units show through, which shows that the 0 was kept rather than replaced
    // by 2.
    EXPECT_EQ(meal->servingQuantity(), Number(4));
}

TEST(VimoAppMeal, SetterReplacesQuantitiesThatAreNotPositiveAndLogs) {
    struct Case {
        const char* name;
        OptionalNumber quantity;
        std::shared_ptr<Recipe> recipe;
        Number stored;
        Lines log;
    } cases[] = {
        {"positive", 2.5, nullptr, 2.5, {}},
        {"zero", 0, nullptr, 1, {"recipe: (null)", "wrong serving quantity: 0"}},
        {"negative", -1.5, nullptr, 1, {"recipe: (null)", "wrong serving quantity: -1.5"}},
        {"absent", std::nullopt, nullptr, 1, {"recipe: (null)", "wrong serving quantity: (null)"}},
        {"with a recipe", 0, std::make_shared<Pancakes>(), 1,
         {"recipe: <Recipe: Pancakes>", "wrong serving quantity: 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A serving whose units would win if the 1 were not stored.
        auto meal = portion(7, serving(R"({"number_of_units": 2})"));
        meal->setRecipe(c.recipe);
        // The capture starts after setRecipe, so only the quantity setter's lines are compared.
        platform::ScopedLogCapture log;
        meal->setServingQuantity(c.quantity);
        EXPECT_EQ(meal->servingQuantity(), c.stored);
        EXPECT_EQ(log.lines(), c.log);
    }
}

TEST(VimoAppMeal, ServingIsStoredThenFoodDefaultThenAFreshEmptyOne) {
    auto stored = serving(R"({"calories": 1})");
    auto fallback = serving(R"({"calories": 2})");
    // The stored serving wins over the food's default. Without one, choosenServing and serving
    // both return the default.
    EXPECT_EQ(portion(1, stored, foodWithDefault(fallback))->choosenServing(), stored);
    EXPECT_EQ(portion(1, nullptr, foodWithDefault(fallback))->choosenServing(), fallback);
    EXPECT_EQ(portion(1, nullptr, foodWithDefault(fallback))->serving(), fallback);
    // A food lacking a default and no food at all both end at an empty serving.
    for (auto food : {foodWithDefault(nullptr), std::shared_ptr<VimoFoodPresentable>()}) {
        auto meal = portion(1, nullptr, food);
        auto first = meal->choosenServing();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isEmptyServing());
        EXPECT_NE(meal->choosenServing(), first);  // not stored: a new one each time
    }
}

TEST(VimoAppMeal, NutrientsScaleTheirOwnServingField) {
    using Getter = Number (VimoAppMeal::*)() const;
    struct Case {
        const char* key;
        Getter getter;
    } cases[] = {
        {"carbohydrate", &VimoAppMeal::carbs},
        {"fat", &VimoAppMeal::fat},
        {"calories", &VimoAppMeal::calories},
        {"protein", &VimoAppMeal::protein},
        {"fiber", &VimoAppMeal::fiber},
        {"sugar_alcohols", &VimoAppMeal::sugarAlcohols},
        {"saturated_fat", &VimoAppMeal::saturatedFat},
        {"polyunsaturated_fat", &VimoAppMeal::polysaturatedFat},
        {"monounsaturated_fat", &VimoAppMeal::monosaturatedFat},
        {"trans_fat", &VimoAppMeal::transFat},
        {"cholesterol", &VimoAppMeal::cholesterol},
        {"sodium", &VimoAppMeal::sodium},
        {"potassium", &VimoAppMeal::potassium},
        {"sugar", &VimoAppMeal::sugars},
        {"added_sugar", &VimoAppMeal::addedSugars},
        {"vitamin_a", &VimoAppMeal::vitaminA},
        {"vitamin_c", &VimoAppMeal::vitaminC},
        {"vitamin_d", &VimoAppMeal::vitaminD},
        {"calcium", &VimoAppMeal::calcium},
        {"iron", &VimoAppMeal::iron},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Only this field has an amount, so a getter reading another field gives 0.
        std::string json = std::string(R"({"number_of_units": 3, ")") + c.key + R"(": 7.3})";
        auto meal = portion(1.3, serving(json.c_str()));
        // The expected value is 1.3f/3.0f times 7.3f, worked in float and then widened, matching
        // the getter's single-precision scaling exactly.
        EXPECT_EQ(((*meal).*c.getter)().doubleValue(), static_cast<double>((1.3f / 3.0f) * 7.3f));
        // With quantity 0 and no serving, the fresh empty serving gives 0 for every nutrient.
        EXPECT_EQ(((*portion(0, nullptr)).*c.getter)(), Number(0));  // the empty serving
    }
}

TEST(VimoAppMeal, NetCarbsIgnoreNegativeSugarAlcohols) {
    struct Case {
        const char* servingJSON;
        float netCarbs;
    } cases[] = {
        {R"({"number_of_units": 2, "carbohydrate": 10, "fiber": 4, "sugar_alcohols": 1})", 7.5f},
        {R"({"number_of_units": 2, "carbohydrate": 10, "fiber": 4, "sugar_alcohols": -2})", 9},
        {R"({"number_of_units": 2, "carbohydrate": 10, "fiber": 12, "sugar_alcohols": 1})", -4.5f},
        {R"({"number_of_units": 2})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.servingJSON);
        auto meal = portion(3, serving(c.servingJSON));
        EXPECT_EQ(meal->netCarbs(), Number(c.netCarbs));
        // Carbs alone scale 10 by 1.5 to 15; the last case has no carbohydrate and gives 0.
        EXPECT_EQ(meal->carbs(), Number(c.netCarbs == 0 ? 0.0f : 15.0f));
    }
}

TEST(VimoAppMeal, InitializersSetTheirFields) {
    // The fixed clock gives initWithFood its timestamp of 1000.
    platform::ScopedClock clock(Date(1000));
    auto food = foodWithDefault(nullptr);
    auto chosen = serving(R"({"calories": 1})");
    auto recipe = std::make_shared<Pancakes>();

    // The six-argument form takes quantity, food, serving, timestamp, daily breakdown (absent
    // reads as 0) and uuid.
    auto six = VimoAppMeal::initWithServingQuantity(0, food, chosen, Date(5), std::nullopt, "u6");
    EXPECT_EQ(six->food(), food);
    EXPECT_EQ(six->choosenServing(), chosen);
    EXPECT_EQ(six->timestamp(), Date(5));
    EXPECT_EQ(six->dailyBreakdown(), 0);
    EXPECT_EQ(six->uuid(), "u6");
    EXPECT_EQ(six->servingQuantity(), Number(1));  // kept as 0; the getter falls back

    // The nine-argument form takes the serving before the food. It reads 3.9 back as daily
    // breakdown 3, then takes version, recipe, index in day and uuid.
    auto nine = VimoAppMeal::initWithServingQuantity(2.5, chosen, food, Date(6), 3.9, 4, recipe, 7, "u9");
    EXPECT_EQ(nine->servingQuantity(), Number(2.5));
    EXPECT_EQ(nine->dailyBreakdown(), 3);
    EXPECT_EQ(nine->currentVersion(), Number(4));
    EXPECT_EQ(nine->recipe(), recipe);
    EXPECT_EQ(nine->indexInDay(), 7);
    EXPECT_EQ(nine->uuid(), "u9");

    // initWithFood stores an integer quantity of 1, the clock's time and breakdown 0 unless one is
    // given. Since this food has no default, its serving is empty.
    auto one = VimoAppMeal::initWithFood(food);
    EXPECT_TRUE(one->servingQuantity().isInteger());
    EXPECT_EQ(one->servingQuantity(), Number(1));
    EXPECT_EQ(one->timestamp(), Date(1000));
    EXPECT_EQ(one->dailyBreakdown(), 0);
    EXPECT_EQ(one->food(), food);
    EXPECT_TRUE(one->choosenServing()->isEmptyServing());
    EXPECT_EQ(VimoAppMeal::initWithFood(food, 2)->dailyBreakdown(), 2);
}

// A meal with every plan and tracking field set, quantity 0 and no chosen serving, so copies show
// which fields carry over and which fallbacks they freeze.
std::shared_ptr<VimoAppMeal> plannedMeal() {
    auto food = foodWithDefault(serving(R"({"number_of_units": 2})"));
    auto meal = VimoAppMeal::initWithServingQuantity(0, nullptr, food, Date(10), 2, std::nullopt,
                                                     std::make_shared<Pancakes>(), 3, "uuid");
    meal->setSearchTerm("eggs");
    meal->setBarcodeSearchValue("4006381333931");
    meal->setTrackType("search");
    meal->setVimoDate(Date(0));
    meal->setOrder(5);
    meal->setCurrentVersion(2);
    meal->setHasActiveMealPlan(true);
    meal->setMealPlanName("Keto week");
    meal->setIsPlanned(true);
    meal->setDayIndexInMealPlan(4);
    meal->setMealPlanID(9);
    return meal;
}

TEST(VimoAppMeal, CopiesTakeThePortionButNotThePlan) {
    auto original = plannedMeal();
    // Both copy paths carry food, serving, time, breakdown, recipe, search terms, uuid, date and
    // order. They reset track type, index, version and every meal-plan field.
    for (auto copy : {original->makeCopy(), VimoAppMeal::initWithVimoAppMeal(original, 6)}) {
        EXPECT_EQ(copy->food(), original->food());
        // The fallback serving of the original becomes the copy's own.
        EXPECT_EQ(copy->choosenServing(), original->food()->defaultServing());
        EXPECT_EQ(copy->timestamp(), Date(10));
        EXPECT_EQ(copy->dailyBreakdown(), 2);
        EXPECT_EQ(copy->recipe(), original->recipe());
        EXPECT_EQ(copy->searchTerm(), "eggs");
        EXPECT_EQ(copy->barcodeSearchValue(), "4006381333931");
        EXPECT_EQ(copy->uuid(), "uuid");
        EXPECT_EQ(copy->vimoDate(), Date(0));
        EXPECT_EQ(copy->order(), Number(5));
        EXPECT_EQ(copy->trackType(), std::nullopt);
        EXPECT_EQ(copy->indexInDay(), 0);
        EXPECT_EQ(copy->currentVersion(), std::nullopt);
        EXPECT_FALSE(copy->hasActiveMealPlan());
        EXPECT_EQ(copy->mealPlanName(), std::nullopt);
        EXPECT_EQ(copy->isPlanned(), std::nullopt);
        EXPECT_EQ(copy->dayIndexInMealPlan(), std::nullopt);
        EXPECT_EQ(copy->mealPlanID(), std::nullopt);
    }
    // makeCopy takes the quantity as read (the serving's 2 units); the other
    // initializer takes the one it is given.
    EXPECT_EQ(original->makeCopy()->servingQuantity(), Number(2));
    EXPECT_EQ(VimoAppMeal::initWithVimoAppMeal(original, 6)->servingQuantity(), Number(6));
}

class VimoAppMealFromStoreTest : public EntityTest {
protected:
    // Stores a day, a food with its own default serving, and a meal whose quantity, chosen serving
    // and plan fields differ from any fallback, so each read shows where it came from.
    std::shared_ptr<VimoMeal> storedMeal() {
        auto day = insert<VimoDay>();
        day->setDate(Date(86400));
        auto food = insert<VimoFood>();
        food->setName("Eggs");
        food->setDefaultServingJSON(R"({"calories": 2})");
        auto meal = insert<VimoMeal>();
        meal->setServingQuantity(2);
        meal->setChosenServingJSON(R"({"calories": 1, "number_of_units": 1})");
        meal->setTimestamp(Date(90000));
        meal->setUuid("m1");
        meal->setDailyBreakdown(3);
        meal->setIndexInDay(4);
        meal->setCurrentVersion(5);
        meal->setMealPlanName("Plan");
        meal->setIsPlanned(true);
        meal->setDayIndexInMealPlan(6);
        meal->setMealPlanID(7);
        meal->setOrder(8);
        meal->setFood(food);
        meal->setVimoDay(day);
        meal->setMealPlan(insertPlain("MealPlan"));
        return meal;
    }
};

TEST_F(VimoAppMealFromStoreTest, CopiesTheStoredMeal) {
    auto stored = storedMeal();
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "stored");
        platform::ScopedLogCapture log;
        // The local form leaves vimoDate unset, and the other takes the day's date. Neither logs,
        // because the stored quantity 2 is positive.
        auto meal = local ? VimoAppMeal::initWithVimoMealLocal(stored) : VimoAppMeal::initWithVimoMeal(stored);
        EXPECT_EQ(meal->servingQuantity(), Number(2));
        EXPECT_EQ(meal->food()->name(), "Eggs");
        // Calories of 1 come from the meal's chosen serving, not from the food's default of 2.
        EXPECT_EQ(meal->choosenServing()->calories(), Number(1));
        EXPECT_EQ(meal->timestamp(), Date(90000));
        EXPECT_EQ(meal->vimoDate(), local ? std::nullopt : OptionalDate(Date(86400)));
        EXPECT_EQ(meal->uuid(), "m1");
        EXPECT_EQ(meal->dailyBreakdown(), 3);
        EXPECT_EQ(meal->indexInDay(), 4);
        EXPECT_EQ(meal->currentVersion(), Number(5));
        // The linked MealPlan record is expected to make hasActiveMealPlan true.
        EXPECT_TRUE(meal->hasActiveMealPlan());
        EXPECT_EQ(meal->mealPlanName(), "Plan");
        EXPECT_EQ(meal->isPlanned(), Number(true));
        EXPECT_EQ(meal->dayIndexInMealPlan(), Number(6));
        EXPECT_EQ(meal->mealPlanID(), Number(7));
        EXPECT_EQ(meal->order(), Number(8));
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(VimoAppMealFromStoreTest, BareStoredMeal) {
    // A meal with nothing set except an unparsable serving text.
    auto stored = insert<VimoMeal>();
    stored->setChosenServingJSON("not json");
    platform::ScopedLogCapture log;
    auto meal = VimoAppMeal::initWithVimoMeal(stored);
    EXPECT_EQ(meal->servingQuantity(), Number(1));
    // The absent stored quantity produces the setter's two log lines and reads as 1.
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "recipe: (null)");
    EXPECT_EQ(log.lines()[1], "wrong serving quantity: (null)");
    ASSERT_NE(meal->food(), nullptr);  // a food record with nothing in it
    EXPECT_EQ(meal->food()->name(), std::nullopt);
    EXPECT_EQ(meal->vimoDate(), std::nullopt);
    EXPECT_FALSE(meal->hasActiveMealPlan());
    EXPECT_TRUE(meal->choosenServing()->isEmptyServing());  // the broken text left no serving
}

}  // namespace
}  // namespace vimo::test
