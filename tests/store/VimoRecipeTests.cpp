/*
 * Tests how VimoRecipe totals its nutrients from VimoMeal objects. The portion helper stores a
 * meal of quantity 1 with one unit, so each nutrient of that meal equals the amount written into
 * its chosen-serving JSON. A recipe sums those meals, using the eaten meals when there are any and
 * the ingredients otherwise.
 */
#include "EntityTestStore.h"

#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"

using platform::Number;

namespace vimo::test {
namespace {

class VimoRecipeTest : public EntityTest {
protected:
    // A meal of one serving with the given amounts.
    std::shared_ptr<VimoMeal> portion(double carbohydrate, double fat = 0, double calories = 0, double protein = 0,
                                      double fiber = 0, double sugarAlcohols = 0) {
        auto meal = insert<VimoMeal>();
        meal->setServingQuantity(1);
        // std::to_string writes each amount with six decimals, 0.5 as 0.500000, which the serving
        // reads as a real.
        meal->setChosenServingJSON(R"({"number_of_units": 1, "carbohydrate": )" + std::to_string(carbohydrate) +
                                   R"(, "fat": )" + std::to_string(fat) + R"(, "calories": )" +
                                   std::to_string(calories) + R"(, "protein": )" + std::to_string(protein) +
                                   R"(, "fiber": )" + std::to_string(fiber) + R"(, "sugar_alcohols": )" +
                                   std::to_string(sugarAlcohols) + "}");
        return meal;
    }
};

TEST_F(VimoRecipeTest, SumsEatenMealsElseIngredients) {
    struct Case {
        const char* name;
        std::vector<double> eaten, ingredients;
        double carbs;
    } cases[] = {
        {"eaten meals win", {1, 2}, {40}, 3},
        {"nothing eaten: ingredients", {}, {40, 0.5}, 40.5},
        {"both empty", {}, {}, 0},
    };
    // Eaten 1 + 2 gives 3, and the ingredient 40 is ignored. With nothing eaten, 40 + 0.5 gives
    // 40.5. With no fiber or sugar alcohols, net carbs equal carbs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recipe = insert<VimoRecipe>();
        for (double carbs : c.eaten) recipe->addEatenMealsObject(portion(carbs));
        for (double carbs : c.ingredients) recipe->addIngredientsObject(portion(carbs));
        EXPECT_EQ(recipe->carbs(), Number(c.carbs));
        EXPECT_EQ(recipe->netCarbs(), Number(c.carbs));
    }
}

// The second meal's sugar alcohols of -1.2 enter the sugarAlcohols sum as they are but are left
// out of its net carbs, which is 20.2f - 4.2f, while the first meal subtracts its positive 1.1f.
TEST_F(VimoRecipeTest, EachSumAddsTheMealsSameNutrientInDouble) {
    auto recipe = insert<VimoRecipe>();
    recipe->addIngredientsObject(portion(10.1, 7.1, 100.1, 9.1, 4.1, 1.1));
    recipe->addIngredientsObject(portion(20.2, 7.2, 200.2, 9.2, 4.2, -1.2));
    // Each meal's value is single precision; the sum of the two is double.
    EXPECT_EQ(recipe->carbs().doubleValue(), double{10.1f} + double{20.2f});
    EXPECT_EQ(recipe->fat().doubleValue(), double{7.1f} + double{7.2f});
    EXPECT_EQ(recipe->calories().doubleValue(), double{100.1f} + double{200.2f});
    EXPECT_EQ(recipe->protein().doubleValue(), double{9.1f} + double{9.2f});
    EXPECT_EQ(recipe->fiber().doubleValue(), double{4.1f} + double{4.2f});
    EXPECT_EQ(recipe->sugarAlcohols().doubleValue(), double{1.1f} + double{-1.2f});
    EXPECT_EQ(recipe->netCarbs().doubleValue(),
              double{10.1f - 4.1f - 1.1f} + double{20.2f - 4.2f});
}

}  // namespace
}  // namespace vimo::test
