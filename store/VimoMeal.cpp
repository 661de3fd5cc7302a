#include "store/VimoMeal.h"

#include "store/FavoriteFood.h"
#include "store/VimoDay.h"
#include "store/VimoFood.h"
#include "store/VimoRecipe.h"

namespace vimo {

namespace {
float amountOrZero(const OptionalNumber& value) { return value ? value->floatValue() : 0.0f; }

// Without a serving every amount reads 0.
float amountOf(const VimoServingPresentable* serving, const OptionalNumber& (VimoServingPresentable::*field)() const) {
    return serving ? amountOrZero((serving->*field)()) : 0.0f;
}
}  // namespace

platform::store::FetchRequest VimoMeal::fetchRequest() {
    return platform::store::FetchRequest::fetchRequestWithEntityName(kEntityName);
}

std::shared_ptr<VimoRecipe> VimoMeal::associatedRecipe() { return related<VimoRecipe>("associatedRecipe"); }
void VimoMeal::setAssociatedRecipe(const std::shared_ptr<VimoRecipe>& recipe) {
    setRelatedObject(recipe, "associatedRecipe");
}
std::shared_ptr<FavoriteFood> VimoMeal::favoriteFood() { return related<FavoriteFood>("favoriteFood"); }
void VimoMeal::setFavoriteFood(const std::shared_ptr<FavoriteFood>& food) { setRelatedObject(food, "favoriteFood"); }
std::shared_ptr<VimoFood> VimoMeal::food() { return related<VimoFood>("food"); }
void VimoMeal::setFood(const std::shared_ptr<VimoFood>& food) { setRelatedObject(food, "food"); }
std::shared_ptr<VimoDay> VimoMeal::vimoDay() { return related<VimoDay>("vimoDay"); }
void VimoMeal::setVimoDay(const std::shared_ptr<VimoDay>& day) { setRelatedObject(day, "vimoDay"); }
std::shared_ptr<VimoRecipe> VimoMeal::recipe() { return related<VimoRecipe>("recipe"); }
void VimoMeal::setRecipe(const std::shared_ptr<VimoRecipe>& recipe) { setRelatedObject(recipe, "recipe"); }

std::shared_ptr<VimoServingPresentable> VimoMeal::serving() {
    auto food = this->food();
    std::shared_ptr<VimoServingPresentable> result;
    if (auto chosen = chosenServingJSON()) {
        result = VimoServingPresentable::initWithJSONString(*chosen);
    } else if (auto fallback = food ? food->defaultServingJSON() : std::nullopt) {
        result = VimoServingPresentable::initWithJSONString(*fallback);
    } else {
        return VimoServingPresentable::createEmptyServingPresentable();
    }
    // A stored text that does not parse falls back to the food's own list,
    // which a stored food never fills: such a meal has no serving.
    if (!result && food) {
        auto servings = food->sortedServings();
        if (!servings.empty()) result = servings.front();
    }
    return result;
}

float VimoMeal::quantityCoef(const VimoServingPresentable* serving) {
    float units = amountOf(serving, &VimoServingPresentable::numberOfUnits);
    if (units == 0) units = 1;
    return floatOrZero("servingQuantity") / units;
}

float VimoMeal::quantityCoef() {
    auto serving = this->serving();
    return quantityCoef(serving.get());
}

platform::Number VimoMeal::scaled(Amount amount) {
    auto serving = this->serving();
    return platform::Number(amountOf(serving.get(), amount) * quantityCoef(serving.get()));
}

platform::Number VimoMeal::netCarbs() {
    auto serving = this->serving();
    float sugarAlcohols = amountOf(serving.get(), &VimoServingPresentable::sugarAlcohols);
    float counted = sugarAlcohols > 0 ? sugarAlcohols : 0.0f;
    float net = amountOf(serving.get(), &VimoServingPresentable::carbohydrate) -
                amountOf(serving.get(), &VimoServingPresentable::fiber) - counted;
    return platform::Number(net * quantityCoef(serving.get()));
}

platform::Number VimoMeal::carbs() { return scaled(&VimoServingPresentable::carbohydrate); }
platform::Number VimoMeal::fat() { return scaled(&VimoServingPresentable::fat); }
platform::Number VimoMeal::calories() { return scaled(&VimoServingPresentable::calories); }
platform::Number VimoMeal::protein() { return scaled(&VimoServingPresentable::protein); }
platform::Number VimoMeal::fiber() { return scaled(&VimoServingPresentable::fiber); }
platform::Number VimoMeal::sugarAlcohols() { return scaled(&VimoServingPresentable::sugarAlcohols); }

}  // namespace vimo
