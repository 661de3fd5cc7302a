/*
 * Links a recipe to the meals it was eaten in and to its ingredient meals, and totals their
 * nutrients. The relation calls pass straight to the entity's relation helpers under the keys
 * "eatenMeals" and "ingredients". Each nutrient getter hands sum a pointer to the matching
 * VimoMeal operation.
 */
#include "store/VimoRecipe.h"

#include "store/VimoMeal.h"

namespace vimo {

std::vector<std::shared_ptr<VimoMeal>> VimoRecipe::eatenMeals() { return relatedSet<VimoMeal>("eatenMeals"); }
void VimoRecipe::addEatenMealsObject(const std::shared_ptr<VimoMeal>& meal) { addRelatedObject(meal, "eatenMeals"); }
void VimoRecipe::removeEatenMealsObject(const std::shared_ptr<VimoMeal>& meal) {
    removeRelatedObject(meal, "eatenMeals");
}
std::vector<std::shared_ptr<VimoMeal>> VimoRecipe::ingredients() { return relatedSet<VimoMeal>("ingredients"); }
void VimoRecipe::addIngredientsObject(const std::shared_ptr<VimoMeal>& meal) { addRelatedObject(meal, "ingredients"); }
void VimoRecipe::removeIngredientsObject(const std::shared_ptr<VimoMeal>& meal) {
    removeRelatedObject(meal, "ingredients");
}

// Adds up, in double, what the given meal operation returns. For calories, eaten meals of 120 and
// 80 give 200, and the ingredients are never read. With no eaten meal and no ingredient the result
// is 0.
platform::Number VimoRecipe::sum(platform::Number (VimoMeal::*nutrient)()) {
    double total = 0;
    size_t meals = 0;
    // One meal at a time: a recipe eaten for years has thousands.
    auto add = [&](const platform::store::ManagedObjectPtr& object) {
        // Objects that are not VimoMeal neither add nor count, so a set holding only such objects
        // still falls back to the ingredients.
        if (auto* meal = dynamic_cast<VimoMeal*>(object.get())) {
            total += (meal->*nutrient)().doubleValue();
            ++meals;
        }
    };
    forEachRelatedObject("eatenMeals", add);
    if (meals == 0) forEachRelatedObject("ingredients", add);
    return platform::Number(total);
}

platform::Number VimoRecipe::netCarbs() { return sum(&VimoMeal::netCarbs); }
platform::Number VimoRecipe::carbs() { return sum(&VimoMeal::carbs); }
platform::Number VimoRecipe::fat() { return sum(&VimoMeal::fat); }
platform::Number VimoRecipe::calories() { return sum(&VimoMeal::calories); }
platform::Number VimoRecipe::protein() { return sum(&VimoMeal::protein); }
platform::Number VimoRecipe::fiber() { return sum(&VimoMeal::fiber); }
platform::Number VimoRecipe::sugarAlcohols() { return sum(&VimoMeal::sugarAlcohols); }

}  // namespace vimo
