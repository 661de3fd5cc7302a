/*
 * Tests which serving a VimoMeal resolves, how it scales each nutrient by its quantity, and that
 * this arithmetic runs in float. The VimoMealTest fixture builds each meal in the entity store
 * with a quantity and a chosen-serving JSON text. It can also link a VimoFood that holds a
 * default-serving text. serving() picks between those texts, and each nutrient getter multiplies
 * that serving's amount by quantityCoef.
 */
#include "EntityTestStore.h"

#include "store/VimoFood.h"
#include "store/VimoMeal.h"

#include "platform/foundation/SystemLog.h"

using platform::Number;
using vimo::OptionalNumber;
using vimo::OptionalText;

namespace vimo::test {
namespace {

class VimoMealTest : public EntityTest {
protected:
    // withFood false leaves the meal without a food, so there is no default-serving text to fall
    // back on.
    std::shared_ptr<VimoMeal> meal(OptionalNumber quantity, OptionalText chosenJSON,
                                   OptionalText foodDefaultJSON = std::nullopt, bool withFood = true) {
        auto meal = insert<VimoMeal>();
        meal->setServingQuantity(quantity);
        meal->setChosenServingJSON(chosenJSON);
        if (withFood) {
            auto food = insert<VimoFood>();
            food->setDefaultServingJSON(foodDefaultJSON);
            meal->setFood(food);
        }
        return meal;
    }
};

TEST_F(VimoMealTest, ServingIsChosenThenFoodDefaultThenEmpty) {
    enum class Expect { Chosen, Default, Empty, None };
    // Calories 111 and 222 tell which of the two texts serving() used.
    const char* chosen = R"({"calories": 111})";
    const char* fallback = R"({"calories": 222})";
    struct Case {
        const char* name;
        OptionalText chosenJSON;
        OptionalText defaultJSON;
        bool withFood;
        Expect expect;
    } cases[] = {
        {"chosen wins over default", chosen, fallback, true, Expect::Chosen},
        {"food default", std::nullopt, fallback, true, Expect::Default},
        {"neither text", std::nullopt, std::nullopt, true, Expect::Empty},
        {"no food", std::nullopt, std::nullopt, false, Expect::Empty},
        // A text that is present but broken does not fall through to the next one.
        {"broken chosen", "not json", fallback, true, Expect::None},
        {"broken default", std::nullopt, "{", true, Expect::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log;
        // Quantity 3 plays no part in the choice; each case builds a fresh meal and food.
        auto serving = meal(3, c.chosenJSON, c.defaultJSON, c.withFood)->serving();
        switch (c.expect) {
            case Expect::Chosen:
                ASSERT_NE(serving, nullptr);
                EXPECT_EQ(serving->calories(), Number(111));
                break;
            case Expect::Default:
                ASSERT_NE(serving, nullptr);
                EXPECT_EQ(serving->calories(), Number(222));
                break;
            // With no text at all the meal gets an empty serving of one unit rather than null,
            // while a present but broken text gives null.
            case Expect::Empty:
                ASSERT_NE(serving, nullptr);
                EXPECT_TRUE(serving->isEmptyServing());
                EXPECT_EQ(serving->numberOfUnits(), Number(1));
                break;
            case Expect::None:
                EXPECT_EQ(serving, nullptr);
                break;
        }
    }
}

// quantityCoef is quantity divided by number_of_units, with 0 or absent units taken as 1. Each
// nutrient is its amount times that coefficient: 3 over 2 units gives 1.5, so carbohydrate 10
// reads 15. Net carbs subtract fiber and positive sugar alcohols before scaling: (10 - 4 - 1) *
// 1.5 = 7.5, and (10 - 12) * 1 = -2. An absent quantity gives coefficient 0, and an unparsable
// serving still gives coefficient 3 but amounts of 0.
TEST_F(VimoMealTest, NutrientsScaleByQuantityOverUnits) {
    struct Case {
        const char* name;
        OptionalNumber quantity;
        const char* servingJSON;
        float coef, carbs, netCarbs;
    } cases[] = {
        {"quantity 3 over 2 units", 3, R"({"number_of_units": 2, "carbohydrate": 10})", 1.5f, 15, 15},
        {"zero units divide by 1", 3, R"({"number_of_units": 0, "carbohydrate": 10})", 3, 30, 30},
        {"absent units divide by 1", 3, R"({"carbohydrate": 10})", 3, 30, 30},
        {"absent quantity", std::nullopt, R"({"number_of_units": 2, "carbohydrate": 10})", 0, 0, 0},
        {"positive sugar alcohols count", 3,
         R"({"number_of_units": 2, "carbohydrate": 10, "fiber": 4, "sugar_alcohols": 1})", 1.5f, 15, 7.5f},
        {"negative sugar alcohols are ignored, net may be negative", 1,
         R"({"number_of_units": 1, "carbohydrate": 10, "fiber": 12, "sugar_alcohols": -1})", 1, 10, -2},
        {"unparsable serving reads 0", 3, "garbage", 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log;
        auto m = meal(c.quantity, c.servingJSON);
        // The coefficient compares against a float, so it is single precision.
        EXPECT_EQ(m->quantityCoef(), c.coef);
        EXPECT_EQ(m->carbs(), Number(c.carbs));
        EXPECT_EQ(m->netCarbs(), Number(c.netCarbs));
    }
}

// Coefficient 3 / 2 = 1.5 applies to each key: fat 7 gives 10.5, calories 100 give 150, fiber 4
// gives 6. Net carbs are (10 - 4 - 1.5) * 1.5 = 6.75.
TEST_F(VimoMealTest, EachNutrientReadsItsOwnAmount) {
    auto m = meal(3, R"({"number_of_units": 2, "carbohydrate": 10, "fat": 7, "calories": 100, "protein": 9,
                         "fiber": 4, "sugar_alcohols": 1.5})");
    EXPECT_EQ(m->carbs(), Number(15.0f));
    EXPECT_EQ(m->fat(), Number(10.5f));
    EXPECT_EQ(m->calories(), Number(150.0f));
    EXPECT_EQ(m->protein(), Number(13.5f));
    EXPECT_EQ(m->fiber(), Number(6.0f));
    EXPECT_EQ(m->sugarAlcohols(), Number(2.25f));
    EXPECT_EQ(m->netCarbs(), Number(6.75f));
}

// The expected values are computed in float: the coefficient is 1.3f / 3.0f, and each amount, as a
// float, is multiplied by it and widened to double only at the end. Net carbs subtract fiber
// before multiplying.
TEST_F(VimoMealTest, ArithmeticIsSinglePrecision) {
    auto m = meal(1.3, R"({"number_of_units": 3, "calories": 7.3, "carbohydrate": 7.3, "fiber": 0.7})");
    float coef = 1.3f / 3.0f;
    EXPECT_EQ(m->quantityCoef(), coef);
    EXPECT_EQ(m->calories().doubleValue(), static_cast<double>(7.3f * coef));
    EXPECT_EQ(m->netCarbs().doubleValue(), static_cast<double>((7.3f - 0.7f) * coef));
    // The case tells the precisions apart.
    ASSERT_NE(static_cast<double>(7.3f * coef), 7.3 * (1.3 / 3.0));
}

}  // namespace
}  // namespace vimo::test
