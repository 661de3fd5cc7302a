/*
 * Declares the recipe entity: optional attributes stored by string key, two to-many relations to
 * VimoMeal, and nutrient totals. Each getter reads through the base class's number or text helper,
 * and its setter puts under the same key string, so the two strings in a pair must stay identical.
 * The nutrient operations all share one private summing routine, which takes a member pointer to
 * the VimoMeal operation of the same name, so adding a nutrient means adding it to VimoMeal first.
 */
#pragma once

#include "store/VimoEntity.h"

namespace vimo {

// A forward declaration is enough here: the header names VimoMeal only through shared_ptr and a
// member-function pointer.
class VimoMeal;

// A recipe: its ingredients, and the meals in which it was eaten.
class VimoRecipe : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoRecipe";

    OptionalNumber addedToDay() { return number("addedToDay"); }
    void setAddedToDay(const OptionalNumber& v) { put(v, "addedToDay"); }
    OptionalNumber eatenServingQuantity() { return number("eatenServingQuantity"); }
    void setEatenServingQuantity(const OptionalNumber& v) { put(v, "eatenServingQuantity"); }
    OptionalNumber fatsecretID() { return number("fatsecretID"); }
    void setFatsecretID(const OptionalNumber& v) { put(v, "fatsecretID"); }
    OptionalNumber favorite() { return number("favorite"); }
    void setFavorite(const OptionalNumber& v) { put(v, "favorite"); }
    OptionalNumber isUserRecipe() { return number("isUserRecipe"); }
    void setIsUserRecipe(const OptionalNumber& v) { put(v, "isUserRecipe"); }
    OptionalText name() { return text("name"); }
    void setName(const OptionalText& v) { put(v, "name"); }
    OptionalNumber portionCount() { return number("portionCount"); }
    void setPortionCount(const OptionalNumber& v) { put(v, "portionCount"); }
    OptionalText region() { return text("region"); }
    void setRegion(const OptionalText& v) { put(v, "region"); }
    OptionalText servingName() { return text("servingName"); }
    void setServingName(const OptionalText& v) { put(v, "servingName"); }
    OptionalText userRecipeUUID() { return text("userRecipeUUID"); }
    void setUserRecipeUUID(const OptionalText& v) { put(v, "userRecipeUUID"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }

    // Each relation has a getter that returns the related meals as a vector, and add and remove
    // calls that change one member, all under the same key string ("eatenMeals", "ingredients").
    std::vector<std::shared_ptr<VimoMeal>> eatenMeals();
    void addEatenMealsObject(const std::shared_ptr<VimoMeal>& meal);
    void removeEatenMealsObject(const std::shared_ptr<VimoMeal>& meal);
    std::vector<std::shared_ptr<VimoMeal>> ingredients();
    void addIngredientsObject(const std::shared_ptr<VimoMeal>& meal);
    void removeIngredientsObject(const std::shared_ptr<VimoMeal>& meal);

    // --- computations: double sums of the same operation over the eaten
    // meals, or over the ingredients when nothing was eaten yet.
    platform::Number netCarbs();
    platform::Number carbs();
    platform::Number fat();
    platform::Number calories();
    platform::Number protein();
    platform::Number fiber();
    platform::Number sugarAlcohols();

private:
    // Takes any VimoMeal operation with no arguments that returns a Number, for example
    // &VimoMeal::fiber.
    platform::Number sum(platform::Number (VimoMeal::*nutrient)());
};

}  // namespace vimo
