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
    // The food is read only when the meal's own serving does not do.
    std::shared_ptr<VimoFood> food;
    std::shared_ptr<VimoServingPresentable> result;
    if (auto chosen = chosenServingJSON()) {
        result = VimoServingPresentable::initWithJSONString(*chosen);
        if (!result) food = this->food();
    } else {
        food = this->food();
        auto fallback = food ? food->defaultServingJSON() : std::nullopt;
        if (!fallback) return VimoServingPresentable::createEmptyServingPresentable();
        result = VimoServingPresentable::initWithJSONString(*fallback);
    }
    // A stored text that does not parse falls back to the food's own list,
    // which a stored food never fills: such a meal has no serving.
    if (!result && food) {
        auto servings = food->sortedServings();
        if (!servings.empty()) result = servings.front();
    }
    return result;
}

const VimoServingPresentable* VimoMeal::keptServing() {
    uint64_t generation = valuesGeneration();
    if (kept_.valid && kept_.generation == generation) {
        if (!kept_.fromFood) return kept_.serving.get();
        auto food = this->food();
        if (food && food == kept_.food.lock() && food->valuesGeneration() == kept_.foodGeneration)
            return kept_.serving.get();
    }
    kept_.serving = serving();
    kept_.generation = valuesGeneration();
    kept_.fromFood = !chosenServingJSON();
    kept_.food.reset();
    if (kept_.fromFood) {
        auto food = this->food();
        kept_.food = food;
        // A meal without a food keeps what it found until its own values change.
        kept_.fromFood = food != nullptr;
        kept_.foodGeneration = food ? food->valuesGeneration() : 0;
    }
    kept_.valid = true;
    return kept_.serving.get();
}

float VimoMeal::quantityCoef(const VimoServingPresentable* serving) {
    float units = amountOf(serving, &VimoServingPresentable::numberOfUnits);
    if (units == 0) units = 1;
    return floatOrZero("servingQuantity") / units;
}

float VimoMeal::quantityCoef() { return quantityCoef(keptServing()); }

platform::Number VimoMeal::scaled(Amount amount) {
    const VimoServingPresentable* serving = keptServing();
    return platform::Number(amountOf(serving, amount) * quantityCoef(serving));
}

platform::Number VimoMeal::netCarbs() {
    const VimoServingPresentable* serving = keptServing();
    float sugarAlcohols = amountOf(serving, &VimoServingPresentable::sugarAlcohols);
    float counted = sugarAlcohols > 0 ? sugarAlcohols : 0.0f;
    float net = amountOf(serving, &VimoServingPresentable::carbohydrate) -
                amountOf(serving, &VimoServingPresentable::fiber) - counted;
    return platform::Number(net * quantityCoef(serving));
}

platform::Number VimoMeal::carbs() { return scaled(&VimoServingPresentable::carbohydrate); }
platform::Number VimoMeal::fat() { return scaled(&VimoServingPresentable::fat); }
platform::Number VimoMeal::calories() { return scaled(&VimoServingPresentable::calories); }
platform::Number VimoMeal::protein() { return scaled(&VimoServingPresentable::protein); }
platform::Number VimoMeal::fiber() { return scaled(&VimoServingPresentable::fiber); }
platform::Number VimoMeal::sugarAlcohols() { return scaled(&VimoServingPresentable::sugarAlcohols); }

}  // namespace vimo
