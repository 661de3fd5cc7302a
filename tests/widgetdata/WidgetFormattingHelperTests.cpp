/*
 * Tests the text helpers behind a food row's info line. The serving text chooses between gram
 * units, given plural forms, the serving catalogue and the times sign, and a meal's region selects
 * the plural rule. The tests also cover the metric amount scaled by the quantity, the joined info
 * line, the carbs line and the gram-unit check. Every test runs on the bundle from AppGroupFixture
 * with a US number locale, and the user's language is whatever language() last wrote to the
 * container's user defaults.
 */
#include "widgetdata/WidgetFormattingHelper.h"

#include "store/VimoAppMeal.h"
#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vimo::test {
namespace {

using Text = std::optional<std::string>;

// The shipped bundle and string tables, numbers in a US device locale, and
// the user's language as the host app stores it.
class FoodTextsTest : public ::testing::Test {
protected:
    // Each test starts in English and switches language mid-way by calling language again.
    void SetUp() override { language("en"); }

    void language(const char* code) { f.groups().writeUserDefaults({{"user_language_code", code}}); }

    platform::ScopedLocale locale{"en_US"};
    AppGroupFixture f;
};

// Every field is optional, so a case sets only the ones it exercises.
struct ServingFields {
    Text measurementDescription;
    Text servingDescription;
    std::optional<platform::Number> metricServingAmount;
    Text metricServingUnit;
    Text single, few, other;
    std::optional<platform::Number> numberOfUnits;
    std::optional<platform::Number> carbohydrate, fiber, calories;
};

// The food carries only the region, and the quantity becomes the meal's serving quantity.
std::shared_ptr<VimoAppMeal> makeMeal(const ServingFields& s, platform::Number quantity, Text region = {}) {
    auto serving = std::make_shared<VimoServingPresentable>();
    serving->setMeasurementDescription(s.measurementDescription);
    serving->setServingDescription(s.servingDescription);
    serving->setMetricServingAmount(s.metricServingAmount);
    serving->setMetricServingUnit(s.metricServingUnit);
    serving->setMeasurementDescriptionSingle(s.single);
    serving->setMeasurementDescriptionFew(s.few);
    serving->setMeasurementDescriptionOther(s.other);
    serving->setNumberOfUnits(s.numberOfUnits);
    serving->setCarbohydrate(s.carbohydrate);
    serving->setFiber(s.fiber);
    serving->setCalories(s.calories);
    auto food = std::make_shared<VimoFoodPresentable>();
    food->setRegion(region);
    return VimoAppMeal::initWithServingQuantity(quantity, food, serving, std::nullopt, std::nullopt, std::nullopt);
}

TEST_F(FoodTextsTest, ServingTextChoosesBetweenGramsPluralsTheCatalogueAndTheTimesSign) {
    struct Case {
        const char* name;
        Text primary;
        double quantity;
        Text alternative;
        Text single, few, other;
        bool simple;
        const char* expected;
    };
    const Text none;
    // A gram name, as primary or alternative, joins the number with no space. Three non-empty
    // forms are chosen by the rule: the simple one takes the single form at 1 and the other form
    // at 0, the Slavic one few at 3, one at 21 and other at 11. A catalogue name takes its own
    // plural. Any other name takes the times sign above 1 but not at 1 or ½. A missing name leaves
    // just the count, with ½ and ¼ as fraction characters.
    const Case cases[] = {
        // "bag" is not in the catalogue.
        {"unknown name, 2", "bag", 2, none, none, none, none, true, "2 \u00D7 bag"},
        {"unknown name, 1", "bag", 1, none, none, none, none, true, "1 bag"},
        {"unknown name, ½", "bag", 0.5, none, none, none, none, true, "\u00BD bag"},
        {"unknown name, 1 ½", "bag", 1.5, none, none, none, none, true, "1 \u00BD \u00D7 bag"},
        {"grams", "g", 100, none, none, none, none, true, "100g"},
        {"serving grams", "serving_g", 100, none, none, none, none, true, "100g"},
        {"grams as the alternative", none, 250, "g", none, none, none, true, "250g"},
        {"forms, simple rule, 2", "bag", 2, none, "slice", "slices", "slices", true, "2 slices"},
        {"forms, simple rule, 1", "bag", 1, none, "slice", "slices", "slices", true, "1 slice"},
        {"forms, simple rule, 0", "bag", 0, none, "slice", "slicesFew", "slicesOther", true, "0 slicesOther"},
        {"forms, Slavic rule, 3", none, 3, none, "one", "few", "other", false, "3 few"},
        {"forms, Slavic rule, 21", none, 21, none, "one", "few", "other", false, "21 one"},
        {"forms, Slavic rule, 11", none, 11, none, "one", "few", "other", false, "11 other"},
        // The plural rule reads the count in single precision, the count text in double.
        {"forms, simple rule, a hair above 1", "bag", std::nextafter(1.0, 2.0), none, "slice", "slices", "slices",
         true, "1 slice"},
        {"forms, Slavic rule, a hair above 21", none, std::nextafter(21.0, 22.0), none, "one", "few", "other", false,
         "21 one"},
        {"an empty form means no forms", "bag", 3, none, "one", "", "other", false, "3 \u00D7 bag"},
        {"a missing form means no forms", "bag", 3, none, "one", none, "other", false, "3 \u00D7 bag"},
        {"catalogue name, 3", "slice", 3, none, none, none, none, true, "3 slices"},
        {"catalogue name, 1 ½", "cup", 1.5, none, none, none, none, true, "1 \u00BD cups"},
        {"catalogue name of our own, 2", "egg", 2, none, none, none, none, true, "2 eggs"},
        {"catalogue name, 1", "egg", 1, none, none, none, none, true, "1 egg"},
        {"alternative name", none, 2, "bag", none, none, none, true, "2 \u00D7 bag"},
        {"no name", none, 2, none, none, none, none, true, "2"},
        {"no name, fraction", none, 0.25, none, none, none, none, true, "\u00BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetFormattingHelper::servingText(c.primary, platform::Number(c.quantity), c.alternative, c.single,
                                                      c.few, c.other, c.simple),
                  c.expected);
    }
}

TEST_F(FoodTextsTest, RussianFoodsChooseTheirServingFormsByTheSlavicRule) {
    // The user reads English; only the food's region decides the rule.
    const ServingFields slices{.measurementDescription = "slice", .single = "ломтик", .few = "ломтика",
                               .other = "ломтиков"};
    struct Case {
        Text region;
        double quantity;
        const char* expected;
    };
    // RU and PL take the Slavic rule: 3 and 2.5 give the few form, 21 the one form and 22 the few
    // form. Lower-case "ru", US and no region give what the simple rule gives: the other form at 3
    // and 21 and the single form at 1.
    const Case cases[] = {
        {"RU", 3, "3 ломтика"},  {"RU", 21, "21 ломтик"}, {"RU", 5, "5 ломтиков"}, {"RU", 2.5, "2 \u00BD ломтика"},
        {"PL", 22, "22 ломтика"}, {"ru", 3, "3 ломтиков"}, {"US", 21, "21 ломтиков"}, {std::nullopt, 1, "1 ломтик"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region.value_or("no region") + " " + std::to_string(c.quantity));
        EXPECT_EQ(WidgetFormattingHelper::mealServingText(*makeMeal(slices, platform::Number(c.quantity), c.region)),
                  c.expected);
    }
}

TEST_F(FoodTextsTest, MealServingTextFallsBackToTheServingsUnitCountAndItsDescription) {
    // No stored quantity: the serving's unit count; no measurement description: the serving description.
    auto meal = makeMeal({.servingDescription = "bag", .numberOfUnits = 2}, platform::Number(0));
    // A quantity of 0 counts as none, so the serving's 2 units apply, and "bag", outside the
    // catalogue, takes the times sign.
    EXPECT_EQ(WidgetFormattingHelper::mealServingText(*meal), "2 \u00D7 bag");
}

TEST_F(FoodTextsTest, MetricTextScalesTheServingsAmountByTheQuantity) {
    struct Case {
        const char* name;
        ServingFields serving;
        double quantity;
        Text expected;
    };
    // The metric text is the serving's amount times the quantity: 240 × 2 = 480 ml and 28 × 1.5 =
    // 42 g. It is absent when the unit equals the measurement description, when the amount is 0 or
    // when either part is missing. A serving description alone does not stand in for the
    // measurement description.
    const Case cases[] = {
        {"millilitres of a cup", {.measurementDescription = "cup", .metricServingAmount = 240, .metricServingUnit = "ml"},
         2, "480ml"},
        {"grams of slices", {.measurementDescription = "slice", .metricServingAmount = 28, .metricServingUnit = "g"},
         1.5, "42g"},
        {"unit equals the description", {.measurementDescription = "g", .metricServingAmount = 100, .metricServingUnit = "g"},
         1, std::nullopt},
        {"amount 0", {.measurementDescription = "cup", .metricServingAmount = 0, .metricServingUnit = "ml"}, 2,
         std::nullopt},
        {"no amount", {.measurementDescription = "cup", .metricServingUnit = "ml"}, 2, std::nullopt},
        {"no unit", {.measurementDescription = "cup", .metricServingAmount = 240}, 2, std::nullopt},
        {"no description", {.servingDescription = "cup", .metricServingAmount = 240, .metricServingUnit = "ml"}, 2,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetFormattingHelper::metricServingText(*makeMeal(c.serving, platform::Number(c.quantity))),
                  c.expected);
    }
    // The unit's text follows the user's language, so in Russian ml shows as мл.
    language("ru");
    auto cup = makeMeal({.measurementDescription = "cup", .metricServingAmount = 240, .metricServingUnit = "ml"},
                        platform::Number(2));
    EXPECT_EQ(WidgetFormattingHelper::metricServingText(*cup), "480мл");
}

// "cup" is a plural entry of the string table: its looked-up text is the
// format "%#@name@" with the words hidden behind it, which must become the word
// for the count shown, never the format itself.
TEST_F(FoodTextsTest, AMetricUnitThatIsAPluralEntryTakesTheWordForTheCountShown) {
    struct Case {
        const char* language;
        double amount;
        const char* expected;
    };
    // The amount is rounded for display, 1.04 to 1, 4.96 to 5 and 40.4 to 40, while 1.5 keeps its
    // decimal. The word follows the shown count: 1.04 takes the singular and 4.96 the Russian form
    // for 5. In Russian, 2 and 1.5 take the few form, 5 and 40 the other form and 21 the one form.
    const Case cases[] = {
        {"en", 2, "2 cups"},         {"en", 1, "1 cup"},          {"en", 1.5, "1.5 cups"},
        {"en", 1.04, "1 cup"},       {"de", 2, "2 Tassen"},       {"de", 1, "1 Tasse"},
        {"ru", 2, "2 чашки"},        {"ru", 5, "5 чашек"},        {"ru", 21, "21 чашка"},
        {"ru", 1.5, "1.5 чашки"},    {"ru", 40.4, "40 чашек"},    {"ru", 4.96, "5 чашек"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.amount));
        language(c.language);
        // Quantity 1 leaves the amount as given, and "glass" differs from the unit, so the text is
        // not dropped.
        auto meal = makeMeal({.measurementDescription = "glass", .metricServingAmount = c.amount,
                              .metricServingUnit = "cup"},
                             platform::Number(1));
        EXPECT_EQ(WidgetFormattingHelper::metricServingText(*meal), c.expected);
    }
}

TEST_F(FoodTextsTest, InfoLineJoinsAmountServingAndMetricText) {
    struct Case {
        const char* name;
        std::string unit;
        bool blank;
        Text label;
        Text metric;
        double amount;
        const char* expected;
    };
    // 12.34 keeps one decimal, while 30.6 and 250.4 round to whole numbers. blank puts a space
    // between amount and unit, so an empty unit leaves two spaces before the bullet. A missing
    // label or metric text drops that part.
    const Case cases[] = {
        {"net carbs with metric text", "g", false, "net carbs", "240ml", 12.34,
         "12.3g net carbs \u2022 1 cup \u2022 240ml"},
        {"energy", "kcal", true, std::nullopt, std::nullopt, 250.4, "250 kcal \u2022 1 cup"},
        {"energy without unit text", "", true, std::nullopt, std::nullopt, 250.4, "250  \u2022 1 cup"},
        {"above 30 loses the fraction", "g", false, "carbs", std::nullopt, 30.6, "31g carbs \u2022 1 cup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetFormattingHelper::infoText(c.unit, c.blank, c.label, "1 cup", c.metric, c.amount), c.expected);
    }
}

TEST_F(FoodTextsTest, MealCarbsLineShowsNetOrTotalCarbsInTheUsersLanguage) {
    // 3 of a 2-unit serving: 1.5 × (10 g carbs − 4 g fibre).
    auto meal = makeMeal({.numberOfUnits = 2, .carbohydrate = 10, .fiber = 4}, platform::Number(3));
    struct Case {
        const char* language;
        bool netCarbs;
        const char* expected;
    };
    // The serving and metric texts pass through as given; only the amount and its label follow the
    // meal and the language.
    const Case cases[] = {
        {"en", true, "9g net carbs \u2022 3 slices \u2022 90g"},
        {"en", false, "15g carbs \u2022 3 slices \u2022 90g"},
        {"ru", true, "9г чистых углеводов \u2022 3 slices \u2022 90g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.netCarbs ? " net" : " total"));
        language(c.language);
        EXPECT_EQ(WidgetFormattingHelper::mealCarbsInfoText(*meal, c.netCarbs, "3 slices", "90g"), c.expected);
    }
}

TEST_F(FoodTextsTest, GramUnitsAreKnownByKeyAndByTheirText) {
    struct Case {
        const char* language;
        const char* name;
        bool expected;
    };
    // The keys "g" and "serving_g" count in any language and "г" only in Russian, where it is the
    // looked-up text; matching is exact, so "G" and "gram" do not count.
    const Case cases[] = {
        {"en", "g", true},   {"en", "serving_g", true}, {"en", "G", false},  {"en", "gram", false},
        {"en", "", false},   {"ru", "г", true},         {"ru", "g", true},   {"en", "г", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.name + "'");
        language(c.language);
        EXPECT_EQ(isGramUnit(c.name), c.expected);
    }
}

// The catalogue is built once in the language of its first use.
TEST_F(FoodTextsTest, RussianCatalogueCountsItsOwnWordsAndLeavesForeignKeysAlone) {
    language("ru");
    struct Case {
        const char* name;
        double quantity;
        const char* expected;
    };
    // Russian catalogue words take Russian forms by count: few at 3 and for 2.5, other at 5 and
    // one at 21. "пакет" is outside the catalogue and takes the times sign, and every gram name,
    // the English keys included, shows as г.
    const Case cases[] = {
        {"ломтик", 3, "3 ломтика"},   {"ломтик", 5, "5 ломтиков"}, {"ломтик", 21, "21 ломтик"},
        {"яйцо", 2, "2 яйца"},        {"чашка", 2.5, "2 \u00BD чашки"},
        {"slice", 3, "3 slice"},       // a key whose Russian word differs: the name itself
        {"пакет", 3, "3 \u00D7 пакет"},
        {"г", 100, "100г"},            {"g", 100, "100г"},          {"serving_g", 100, "100г"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.quantity));
        EXPECT_EQ(WidgetFormattingHelper::servingText(c.name, platform::Number(c.quantity), std::nullopt, std::nullopt,
                                                      std::nullopt, std::nullopt, true),
                  c.expected);
    }
}

TEST_F(FoodTextsTest, WithoutCatalogueEveryCountedNameTakesTheTimesSign) {
    // With the catalogue file removed from this test's bundle, "slice" is handled like any unknown
    // name, while gram names do not depend on it.
    std::filesystem::remove(f.bundle().path() / "CustomServings.plist");
    EXPECT_EQ(WidgetFormattingHelper::servingText("slice", platform::Number(3), std::nullopt, std::nullopt,
                                                  std::nullopt, std::nullopt, true),
              "3 \u00D7 slice");
    EXPECT_EQ(WidgetFormattingHelper::servingText("g", platform::Number(30), std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt, true),
              "30g");
}

}  // namespace
}  // namespace vimo::test
