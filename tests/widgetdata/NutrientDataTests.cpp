/*
 * Checks how WidgetDataStore turns an app group's settings file, user defaults and stored diary
 * days into the widgets' data: the four nutrient circles with their meal shares and energy
 * percentages, the water circle, the fasting record and the widget settings. Each test fills a
 * fixture, either the shared f or a fresh AppGroupFixture per case, with goals, flags, a day with
 * meals or exercises, and fasts. It then opens a builder on it and reads makeFourCirclesData,
 * makeNutrientData or makeWidgetSettings. The cases pin down the rules: no nutrient data without a
 * finished calculator, goals raised by burned energy, unit conversions, and any non-finite or
 * overflowing number read as 0.
 */
#include "tests/widgetdata/WidgetDataFixture.h"

#include "widgetdata/Settings.h"

#include "store/LocalizablePreference.h"
#include "store/VimoDay.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {
namespace {

using platform::Dictionary;
using Shares = std::vector<double>;

// Goals and flags of a user who finished the calculator and keeps burned
// energy out of the goals.
const Dictionary kSettings{{"goalCalories", 2000.0}, {"goalProtein", 100.0}, {"goalNetCarbs", 25.0},
                           {"goalFat", 150.0},       {"goalWater", 2000.0},  {"energyUnits", 0},
                           {"waterUnits", 0}};
const Dictionary kFlags{{"calculatorfinish", true}, {"activity_goals_is_off", true}};

// One zero share for each of the five meal groups: breakfast, lunch, dinner, snack and other, in
// that order.
const Shares kNoShares{0, 0, 0, 0, 0};

void expectShares(const NutrientData& data, const Shares& expected)
{
    // Checking the size first stops the loop from reading past the shares when the count is wrong.
    ASSERT_EQ(data.mealsPercents.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(data.mealsPercents[i], expected[i], 1e-12) << "share " << i;
}

// Only the goal is not a field of its own: with nothing eaten it is what is left.
double goalOf(const NutrientData& data)
{
    // This also holds when more is eaten than the goal, since left then goes negative: a goal of 0
    // with 10 g eaten gives -10 + 10 = 0.
    return data.leftValue + data.eatenValue;
}

TEST_F(WidgetDataTest, BuildsTodaysRecordThroughTheSharedStore)
{
    f.settings(kSettings).userDefaults(kFlags);
    f.day("2026-03-05",
          {.currentCalories = 1000, .currentNetCarbs = 10, .currentProteins = 50, .currentFat = 75,
           .currentWater = 500})
        .meal({.slot = 1, .serving = fixture::Serving{.calories = 300, .carbohydrate = 4, .protein = 20, .fat = 20}});
    f.fast({.start = "2026-03-05 06:00", .end = "2026-03-05 22:00", .goal = 16, .isFastEnded = false,
            .isFastTrackingEnded = false, .startDateOffset = 1, .endDateOffset = 1, .fastType = 0, .uuid = "F"});
    // The fixture is written before Settings::init(), which reads it back through the shared store
    // rather than through openBuilder.
    f.write();

    auto data = WidgetDataStore(Settings::init()).makeFourCirclesData();
    ASSERT_TRUE(data);

    // Macro energy (10 + 50) × 4 + 75 × 9 = 915 kcal; the shares are cut, not rounded.
    struct Expected {
        const NutrientData& data;
        NutrientType type;
        double value, left, eaten;
        int64_t percent;
    } nutrients[] = {
        {data->caloriesData, NutrientType::calories, 0.5, 1000, 1000, 0},
        {data->proteinData, NutrientType::protein, 0.5, 50, 50, 21},
        {data->carbsData, NutrientType::carbs, 0.4, 15, 10, 4},
        {data->fatData, NutrientType::fat, 0.5, 75, 75, 73},
    };
    // Each value is eaten over goal: 1000/2000, 50/100, 10/25 = 0.4 with 15 g left, and 75/150.
    // The percentages are each macro's part of 915 kcal: 200/915 gives 21, 40/915 gives 4 and
    // 675/915 gives 73, while calories carry none.
    for (const Expected& e : nutrients) {
        SCOPED_TRACE(static_cast<int>(e.type));
        EXPECT_EQ(e.data.type, e.type);
        EXPECT_DOUBLE_EQ(e.data.value, e.value);
        EXPECT_DOUBLE_EQ(e.data.leftValue, e.left);
        EXPECT_DOUBLE_EQ(e.data.eatenValue, e.eaten);
        EXPECT_EQ(e.data.percentValue, e.percent);
        // The single meal sits in slot 1, so the whole day's value lands in the first share,
        // whatever the meal's own amounts.
        expectShares(e.data, {e.value, 0, 0, 0, 0});
    }
    // Water left is the goal minus what was drunk: 2000 - 500 = 1500.
    EXPECT_EQ(data->waterData, (WaterData{1500, 2000}));
    ASSERT_TRUE(data->fastingData);
    EXPECT_EQ(data->fastingData->goal, 16);
    EXPECT_FALSE(data->date);
}

TEST_F(WidgetDataTest, CalculatorNotFinishedZeroesTheNutrientsAndDropsWater)
{
    // Burned energy would raise any goal; there is none to raise.
    f.settings(kSettings).userDefaults({{"calculatorfinish", false}, {"activity_goals_is_off", false}});
    f.day("2026-03-05", {.currentCalories = 1000, .currentNetCarbs = 10, .currentProteins = 50, .currentWater = 500})
        .meal({.slot = 1, .serving = fixture::Serving{.calories = 300, .carbohydrate = 4}})
        .exercise({.customExercise = true, .customKcalValue = 500});
    f.fast({.start = "2026-03-05 06:00", .end = "2026-03-05 22:00", .goal = 16, .isFastEnded = false,
            .isFastTrackingEnded = false, .startDateOffset = 1, .endDateOffset = 1, .fastType = 0, .uuid = "F"});

    auto data = openBuilder(f).makeFourCirclesData();
    ASSERT_TRUE(data);
    // Without a finished calculator every circle reads 0, left included, and the water circle is
    // dropped, while the fasting record is still read.
    for (const NutrientData* n : {&data->caloriesData, &data->proteinData, &data->carbsData, &data->fatData}) {
        SCOPED_TRACE(static_cast<int>(n->type));
        EXPECT_EQ(n->value, 0);
        EXPECT_EQ(n->leftValue, 0);
        EXPECT_EQ(n->eatenValue, 0);
        EXPECT_EQ(n->percentValue, 0);
        expectShares(*n, kNoShares);
    }
    EXPECT_FALSE(data->waterData);
    EXPECT_TRUE(data->fastingData);
}

TEST_F(WidgetDataTest, WithoutTodaysDayTheFullGoalsAreLeft)
{
    enum class Setup { noDay, onlyYesterday, dayNotAtMidnight, noStore };
    struct Case {
        const char* name;
        Setup setup;
    } cases[] = {
        {"no day", Setup::noDay},
        {"only yesterday", Setup::onlyYesterday},
        {"today's day stored at 00:01", Setup::dayNotAtMidnight},
        {"no store", Setup::noStore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh container per case, so no day written for one case is seen by the next.
        AppGroupFixture container;
        container.settings(kSettings).userDefaults(kFlags);
        fixture::Day eaten{.currentCalories = 900, .currentNetCarbs = 9, .currentProteins = 9, .currentWater = 900};
        // The stray days carry meals and eaten amounts, so any of them taken for today would show
        // in the eaten values or shares.
        if (c.setup == Setup::onlyYesterday)
            container.day("2026-03-04", eaten).meal({.serving = fixture::Serving{.carbohydrate = 9}});
        // A record for today stored at one minute past midnight is not taken as today's day.
        if (c.setup == Setup::dayNotAtMidnight)
            container.day("2026-03-05 00:01", eaten).meal({.serving = fixture::Serving{.carbohydrate = 9}});
        auto builder = openBuilder(container);
        if (c.setup == Setup::noStore)
            builder = WidgetDataStore(builder.settings(), nullptr);

        auto data = builder.makeFourCirclesData();
        ASSERT_TRUE(data);
        struct Goal {
            const NutrientData& data;
            double goal;
        } goals[] = {{data->caloriesData, 2000}, {data->proteinData, 100}, {data->carbsData, 25}, {data->fatData, 150}};
        for (const Goal& g : goals) {
            EXPECT_EQ(g.data.eatenValue, 0);
            EXPECT_EQ(g.data.leftValue, g.goal);
            EXPECT_EQ(g.data.value, 0);
            EXPECT_EQ(g.data.percentValue, 0);
            expectShares(g.data, kNoShares);
        }
        // With nothing drunk the whole water goal is left, and no fast is found.
        EXPECT_EQ(data->waterData, (WaterData{2000, 2000}));
        EXPECT_FALSE(data->fastingData);
    }
}

TEST_F(WidgetDataTest, GoalZeroShowsTwoOnceSomethingIsEaten)
{
    struct Case {
        const char* name;
        std::optional<double> netCarbs;
        double value;
        double left;
    } cases[] = {
        {"10 g eaten", 10, 2, -10},
        {"nothing eaten", 0, 0, 0},
        {"no value stored", std::nullopt, 0, 0},
    };
    // With a goal of 0 the value is 2 once anything is eaten and 0 otherwise, left is 0 minus what
    // was eaten, and the shares stay 0 even though the meal has 10 g.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGroupFixture container;
        container.settings({{"goalNetCarbs", 0.0}}).userDefaults(kFlags);
        fixture::Day day;
        if (c.netCarbs)
            day.currentNetCarbs = *c.netCarbs;
        container.day("2026-03-05", day).meal({.serving = fixture::Serving{.carbohydrate = 10}});
        auto builder = openBuilder(container);
        // Builds only the carbs circle, from today's day and the widget settings.
        auto carbs = builder.makeNutrientData(builder.fetchTodayDay(), NutrientType::carbs, builder.makeWidgetSettings());
        EXPECT_EQ(carbs.value, c.value);
        EXPECT_EQ(carbs.leftValue, c.left);
        expectShares(carbs, kNoShares);
    }
}

TEST_F(WidgetDataTest, EnergyUnitScalesOnlyKilojoules)
{
    // Only energy unit 2 converts: kilocalories times 4.184 give kilojoules, so 2000 becomes 8368
    // and 500 becomes 2092. Units 0 and 1 and the out-of-range 7 and -1 keep kilocalories, and the
    // ratio 500/2000 = 0.25 is the same in either unit.
    struct Case {
        int64_t unit;
        double goal;
        double eaten;
    } cases[] = {
        {0, 2000, 500},
        {1, 2000, 500},
        {2, 4.184 * 2000, 4.184 * 500},
        {7, 2000, 500},
        {-1, 2000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        AppGroupFixture container;
        container.settings(kSettings).settings({{"energyUnits", c.unit}}).userDefaults(kFlags);
        container.day("2026-03-05", {.currentCalories = 500});
        auto data = openBuilder(container).makeFourCirclesData();
        ASSERT_TRUE(data);
        EXPECT_DOUBLE_EQ(data->caloriesData.eatenValue, c.eaten);
        EXPECT_DOUBLE_EQ(goalOf(data->caloriesData), c.goal);
        EXPECT_DOUBLE_EQ(data->caloriesData.value, 0.25);
        EXPECT_DOUBLE_EQ(goalOf(data->proteinData), 100);  // grams stay grams
    }
}

TEST_F(WidgetDataTest, BurnedEnergyRaisesEveryGoalAboveOnePercent)
{
    // Burned energy counts once it is above 1 percent of the calorie goal: 10, 20 and 30 kcal of
    // 2000 are 0.5, 1 and 1.5 percent. At 1.5 percent the goals rise by that share, so protein
    // goes from 100 to 101.5 and energy to 2030 kcal × 4.184 = 8493.52 kJ. With activities kept
    // out of the goals, or with no calorie goal to divide by, nothing is raised.
    struct Case {
        const char* name;
        double burned;
        double caloriesGoal;  // kcal in the settings file
        bool activitiesOff;
        double protein;        // raised goals
        double kilojoules;
    } cases[] = {
        {"p = 0.5", 10, 2000, false, 100, 8368},
        {"p = 1 is not above 1", 20, 2000, false, 100, 8368},
        {"p = 1.5", 30, 2000, false, 101.5, 8493.52},
        {"flag off", 30, 2000, true, 100, 8368},
        {"no calorie goal", 30, 0, false, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGroupFixture container;
        container.settings(kSettings)
            .settings({{"goalCalories", c.caloriesGoal}, {"energyUnits", 2}, {"weight", 80.0}, {"activity", 2},
                       {"goal", 2}})
            .userDefaults({{"calculatorfinish", true}, {"activity_goals_is_off", c.activitiesOff}});
        // The day holds only a custom exercise with the case's burned calories.
        container.day("2026-03-05").exercise({.customExercise = true, .customKcalValue = c.burned});
        auto data = openBuilder(container).makeFourCirclesData();
        ASSERT_TRUE(data);
        EXPECT_NEAR(goalOf(data->proteinData), c.protein, 1e-9);
        EXPECT_NEAR(goalOf(data->caloriesData), c.kilojoules, 1e-9);
    }
}

TEST_F(WidgetDataTest, MealSharesBySlotFollowTheCarbModeAndAddUpToTheDay)
{
    f.settings(kSettings).settings({{"goalNetCarbs", 40.0}});
    // Day: 20 g net of 40, so 0.5. Slots 0, 5 and none count as "other".
    f.day("2026-03-05", {.currentNetCarbs = 20})
        .meal({.slot = 1, .serving = fixture::Serving{.carbohydrate = 10, .fiber = 5}})
        .meal({.slot = 2, .serving = fixture::Serving{.carbohydrate = 10}})
        .meal({.slot = 0, .serving = fixture::Serving{.carbohydrate = 5}})
        .meal({.slot = 5, .serving = fixture::Serving{.carbohydrate = 5, .fiber = 5}})
        .meal({.slot = std::nullopt, .serving = fixture::Serving{.carbohydrate = 10, .fiber = 10}});
    struct Case {
        const char* name;
        bool netCarbsMode;
        Shares shares;
    } cases[] = {
        {"net carbs 5, 10, 0, 0, 5", true, {0.125, 0.25, 0, 0, 0.125}},
        {"total carbs 10, 10, 0, 0, 20", false, {0.125, 0.125, 0, 0, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are rewritten on the shared fixture each pass and a new builder is opened, so
        // the second case reads the total carbs mode. In net mode a meal weighs its carbohydrate
        // minus its fiber.
        f.userDefaults(kFlags).userDefaults({{"kCountNetCarbsMode", c.netCarbsMode}});
        auto builder = openBuilder(f);
        auto carbs = builder.makeFourCirclesData()->carbsData;
        EXPECT_DOUBLE_EQ(carbs.eatenValue, 20);  // the day's net carbs in either mode
        EXPECT_DOUBLE_EQ(carbs.value, 0.5);
        // Each share is the slot's part of all meals' carbs times the day's 0.5: in total mode the
        // other group's 20 of 40 g gives 0.25, so the shares add up to 0.5 in either mode.
        expectShares(carbs, c.shares);
    }
}

// Every slot and the values just outside them: a meal lands in its own share and
// nowhere else. The day's meals weigh 1, 2, 4, 8 and 16 g so that no slot's share
// can stand in for another's, or for a sum of others.
TEST_F(WidgetDataTest, EachMealSlotHasItsOwnShare)
{
    struct Meal {
        std::optional<int64_t> slot;
        double carbs;
    };
    struct Case {
        const char* name;
        std::vector<Meal> meals;
        Shares shares;
    } cases[] = {
        {"breakfast", {{1, 8}}, {0.2, 0, 0, 0, 0}},
        {"lunch", {{2, 8}}, {0, 0.2, 0, 0, 0}},
        {"dinner", {{3, 8}}, {0, 0, 0.2, 0, 0}},
        {"snack", {{4, 8}}, {0, 0, 0, 0.2, 0}},
        {"slot 0", {{0, 8}}, {0, 0, 0, 0, 0.2}},
        {"slot 5", {{5, 8}}, {0, 0, 0, 0, 0.2}},
        {"no slot", {{std::nullopt, 8}}, {0, 0, 0, 0, 0.2}},
        {"a day of every slot",
         {{1, 1}, {2, 2}, {3, 4}, {4, 8}, {0, 4}, {5, 8}, {std::nullopt, 4}},
         {1.0 / 40, 2.0 / 40, 4.0 / 40, 8.0 / 40, 16.0 / 40}},
    };
    // Slots 1 to 4 each have their own share, while 0, 5 and no slot all fall into the fifth,
    // other, share. In the full day, other collects 4 + 8 + 4 = 16 g.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGroupFixture container;
        container.settings(kSettings).settings({{"goalNetCarbs", 40.0}}).userDefaults(kFlags);
        // The day's net carbs are set to the meals' sum, so the value eaten / 40 equals the sum of
        // the shares: a single 8 g meal gives 0.2.
        double eaten = 0;
        for (const Meal& meal : c.meals)
            eaten += meal.carbs;
        auto& day = container.day("2026-03-05", {.currentNetCarbs = eaten});
        for (const Meal& meal : c.meals)
            day.meal({.slot = meal.slot, .serving = fixture::Serving{.carbohydrate = meal.carbs}});
        auto carbs = openBuilder(container).makeFourCirclesData()->carbsData;
        EXPECT_DOUBLE_EQ(carbs.value, eaten / 40);
        expectShares(carbs, c.shares);
    }
}

TEST_F(WidgetDataTest, WaterInTheUsersUnit)
{
    // Units 0 and 3 keep milliliters, while 1 and 2 divide by the milliliters in a US fluid ounce
    // (29.5735) and a US cup (236.588). Left goes negative once more is drunk than the goal.
    struct Case {
        int64_t unit;
        double drunk;
        WaterData water;
    } cases[] = {
        {0, 500, {1500, 2000}},
        {1, 500, {1500 / 29.5735, 2000 / 29.5735}},
        {2, 500, {1500 / 236.588, 2000 / 236.588}},
        {3, 500, {1500, 2000}},
        {0, 2500, {-500, 2000}},
        {0, 0.1, {2000 - static_cast<double>(0.1f), 2000}},  // read in single precision
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " " << c.drunk);
        AppGroupFixture container;
        container.settings(kSettings).settings({{"waterUnits", c.unit}}).userDefaults(kFlags);
        container.day("2026-03-05", {.currentWater = c.drunk});
        auto data = openBuilder(container).makeFourCirclesData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->waterData, c.water);
    }
}

TEST_F(WidgetDataTest, WidgetSettingsFromTheFlagsAndTheSettingsFile)
{
    // Energy unit 2 gives kilojoules, and the water unit 7 is carried over as it is. Activities
    // count toward goals unless activity_goals_is_off is set. The stored language code wins over
    // the device's, with "en" when neither is set. Serving 1 is medium and 2 is large, while 3 and
    // -1 leave the default.
    struct Case {
        const char* name;
        Dictionary flags;
        std::optional<std::string> deviceLanguage;
        WidgetSettings expected;
    } cases[] = {
        {"nothing set", {}, std::nullopt,
         {.energyUnit = EnergyUnit::kilojoules, .waterUnit = WaterUnit{7}, .isActivitiesToGoalsEnabled = true,
          .languageCode = "en"}},
        {"everything set",
         {{"kVimoBreakdownByMeals", true}, {"kVimoWaterWidget", true}, {"kVimoFastingWidget", true},
          {"kCountNetCarbsMode", true}, {"activity_goals_is_off", true}, {"calculatorfinish", true},
          {"user_language_code", "de"}, {"last_water_serving", 1}, {"is_carbs_priority", true}},
         "ru",
         {.energyUnit = EnergyUnit::kilojoules, .waterUnit = WaterUnit{7}, .isMealBreakdownOn = true,
          .isWaterWidgetOn = true, .isFastingWidgetOn = true, .isNetCarbsOn = true,
          .isActivitiesToGoalsEnabled = false, .isCalculatorFinished = true, .languageCode = "de",
          .lastWaterServing = WaterPortion::medium, .isCarbsPriority = true}},
        {"device language, large serving", {{"last_water_serving", 2}}, "ru",
         {.energyUnit = EnergyUnit::kilojoules, .waterUnit = WaterUnit{7}, .isActivitiesToGoalsEnabled = true,
          .languageCode = "ru", .lastWaterServing = WaterPortion::large}},
        {"serving 3", {{"last_water_serving", 3}}, std::nullopt,
         {.energyUnit = EnergyUnit::kilojoules, .waterUnit = WaterUnit{7}, .isActivitiesToGoalsEnabled = true}},
        {"serving -1", {{"last_water_serving", -1}}, std::nullopt,
         {.energyUnit = EnergyUnit::kilojoules, .waterUnit = WaterUnit{7}, .isActivitiesToGoalsEnabled = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGroupFixture container;
        container.settings({{"energyUnits", 2}, {"waterUnits", 7}}).userDefaults(c.flags);
        // Sets the device's language on the shared preference for each case, so no case inherits
        // the one before it.
        LocalizablePreference::shared()->setPreferredLanguageCode(c.deviceLanguage);
        EXPECT_EQ(openBuilder(container).makeWidgetSettings(), c.expected);
    }
}

TEST_F(WidgetDataTest, PercentagesOutOfRangeDoNotStopTheWidget)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // A percentage that is NaN reads 0, while positive and negative infinity saturate to the
    // largest and smallest int64. The calories circle's percentage stays 0 in each case.
    struct Case {
        const char* name;
        fixture::Day day;
        int64_t protein, carbs, fat;
    } cases[] = {
        // The energy overflows single precision: infinity over infinity.
        {"NaN reads 0", {.currentProteins = 1e38}, 0, 0, 0},
        {"infinity saturates", {.currentFat = 1e37}, 0, 0, kMax},
        {"both signs", {.currentNetCarbs = -1e37, .currentFat = 1e37}, 0, kMin, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppGroupFixture container;
        container.settings(kSettings).userDefaults(kFlags);
        container.day("2026-03-05", c.day);
        auto data = openBuilder(container).makeFourCirclesData();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->proteinData.percentValue, c.protein);
        EXPECT_EQ(data->carbsData.percentValue, c.carbs);
        EXPECT_EQ(data->fatData.percentValue, c.fat);
        EXPECT_EQ(data->caloriesData.percentValue, 0);
    }
}

TEST_F(WidgetDataTest, FindsTodaysDayOnClockChangeDays)
{
    struct Case {
        const char* zone;
        const char* day;
        const char* now;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29", "2026-03-29 23:30"},  // 23 hours
        {"Europe/Berlin", "2026-10-25", "2026-10-25 23:30"},  // 25 hours
        {"Europe/Berlin", "2026-10-25", "2026-10-25 00:30"},
        {"America/Santiago", "2026-09-06", "2026-09-06 12:00"},  // the day starts at 01:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.now);
        // The zone and the clock are set for the case before the container and the builder are
        // made.
        platform::ScopedTimeZone inZone(c.zone);
        platform::ScopedClock at(localDate(c.now));
        AppGroupFixture container;
        container.settings(kSettings).userDefaults(kFlags);
        container.day(c.day, {.currentNetCarbs = 10});
        // A second record 24 hours before today's midnight holds 20 g, so taking the wrong record
        // shows as 20 instead of 10.
        container.day(localDate(c.day).addingTimeInterval(-86400), {.currentNetCarbs = 20});
        auto builder = openBuilder(container);
        auto day = builder.fetchTodayDay();
        ASSERT_TRUE(day);
        // The found day's date is the start of the local day, on 23- and 25-hour days alike.
        EXPECT_EQ(day->date(), localDate(c.day));
        EXPECT_DOUBLE_EQ(builder.makeFourCirclesData()->carbsData.eatenValue, 10);
    }
}

// A damaged settings file or diary can hold NaN or infinity, or amounts whose
// product overflows: the builders read each as 0, so every figure the widgets
// draw from is a finite number.
void expectFinite(const FourCirclesWidgetData& data)
{
    for (const NutrientData* n : {&data.caloriesData, &data.carbsData, &data.proteinData, &data.fatData}) {
        SCOPED_TRACE(static_cast<int>(n->type));
        EXPECT_TRUE(std::isfinite(n->value));
        EXPECT_TRUE(std::isfinite(n->leftValue));
        EXPECT_TRUE(std::isfinite(n->eatenValue));
        for (double share : n->mealsPercents)
            EXPECT_TRUE(std::isfinite(share));
    }
    // Water must be present, since these tests finish the calculator.
    ASSERT_TRUE(data.waterData);
    EXPECT_TRUE(std::isfinite(data.waterData->left));
    EXPECT_TRUE(std::isfinite(data.waterData->goal));
}

// NaN and infinity play the damaged values of the settings file and the diary.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST_F(WidgetDataTest, NonFiniteGoalsReadAsZero)
{
    // NaN and infinite goals read as 0, so with 500 ml drunk the water goal is 0 and 500 ml lies
    // beyond it.
    f.settings({{"goalCalories", kNaN}, {"goalProtein", kInfinity}, {"goalNetCarbs", -kInfinity},
                {"goalFat", kNaN}, {"goalWater", kInfinity}, {"energyUnits", 2}, {"waterUnits", 0}})
        .userDefaults({{"calculatorfinish", true}});
    f.day("2026-03-05", {.currentCalories = 1000, .currentNetCarbs = 10, .currentProteins = 50, .currentFat = 75,
                         .currentWater = 500})
        .meal({.slot = 1, .serving = fixture::Serving{.calories = 300, .carbohydrate = 4, .protein = 20, .fat = 20}});
    f.write();
    auto data = WidgetDataStore(Settings::init()).makeFourCirclesData();
    ASSERT_TRUE(data);
    expectFinite(*data);
    EXPECT_EQ(goalOf(data->caloriesData), 0);
    EXPECT_EQ(goalOf(data->proteinData), 0);
    EXPECT_EQ(goalOf(data->carbsData), 0);
    EXPECT_EQ(data->waterData, (WaterData{-500, 0}));
}

TEST_F(WidgetDataTest, NonFiniteAndOverflowingAmountsReadAsZero)
{
    // Infinite and NaN day totals read as 0, so the full calorie and water goals are left. The
    // 1e308 fat and the meal whose amounts overflow when multiplied by its 1e308 quantity must
    // still leave every figure finite.
    f.settings(kSettings).userDefaults({{"calculatorfinish", true}});
    f.day("2026-03-05", {.currentCalories = kInfinity, .currentNetCarbs = kNaN, .currentProteins = -kInfinity,
                         .currentFat = 1e308, .currentWater = kInfinity})
        .meal({.slot = 2,
               .serving = fixture::Serving{.calories = 1e308, .carbohydrate = 1e308, .protein = 1e308, .fat = 1e308},
               .quantity = 1e308});
    f.write();
    auto data = WidgetDataStore(Settings::init()).makeFourCirclesData();
    ASSERT_TRUE(data);
    expectFinite(*data);
    EXPECT_EQ(data->caloriesData.eatenValue, 0);
    EXPECT_EQ(data->caloriesData.leftValue, 2000);
    EXPECT_EQ(data->waterData, (WaterData{2000, 2000}));
}

}  // namespace
}  // namespace vimo::test
