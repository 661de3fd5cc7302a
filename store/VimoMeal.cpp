/*
 * Resolves which serving a meal uses and scales that serving's nutrients by the eaten quantity.
 * The order is the meal's own chosen serving text, then the food's default serving text, then an
 * empty serving. keptServing memoizes the result per meal. It is keyed on the meal's values
 * generation and, when the serving came from the food, also on the same food object and that
 * food's generation. Chosen texts are also parsed through a process-wide table shared by all
 * meals. Every nutrient getter goes through keptServing and quantityCoef, so a cache miss costs at
 * most one parse.
 */
#include "store/VimoMeal.h"

#include "store/FavoriteFood.h"
#include "store/VimoDay.h"
#include "store/VimoFood.h"
#include "store/VimoRecipe.h"

#include "platform/foundation/ProcessState.h"

#include <mutex>
#include <unordered_map>

namespace vimo {

namespace {
float amountOrZero(const OptionalNumber& value) { return value ? value->floatValue() : 0.0f; }

// Without a serving every amount reads 0.
float amountOf(const VimoServingPresentable* serving, const OptionalNumber& (VimoServingPresentable::*field)() const) {
    // A pointer-to-member picks the nutrient, so one helper serves every field.
    return serving ? amountOrZero((serving->*field)()) : 0.0f;
}

// Where a stored serving text that does not parse falls back to: the food's
// own list, which a stored food never fills, so such a meal has no serving.
std::shared_ptr<VimoServingPresentable> firstServingOf(const std::shared_ptr<VimoFood>& food) {
    if (!food) return nullptr;
    auto servings = food->sortedServings();
    return servings.empty() ? nullptr : servings.front();
}

// Chosen servings parsed for the nutrients, by their text and shared by every
// meal that holds the same text: a recipe eaten for years repeats its serving
// thousands of times. Only texts that parse are kept, and only a few, all
// forgotten when the table is full.
std::shared_ptr<const VimoServingPresentable> parsedServing(const std::string& json) {
    // At 64 texts a new entry clears the whole table rather than evicting one; the table then
    // holds only the newcomer.
    constexpr size_t kKept = 64;
    static std::mutex mutex;
    // Allocated once and never deleted, so the table is not destroyed during static teardown.
    static auto* parsed = new std::unordered_map<std::string, std::shared_ptr<const VimoServingPresentable>>();
    // The static initializer runs once, so the reset hook is registered only on the first call; it
    // empties the table under the same mutex.
    static const bool registered = platform::ProcessState::onReset([] {
        std::lock_guard lock(mutex);
        parsed->clear();
    });
    (void)registered;
    {
        std::lock_guard lock(mutex);
        // The lookup holds the lock, but parsing below does not. Two threads may parse the same
        // text at once: emplace keeps the first entry, and each caller returns its own parse.
        if (auto it = parsed->find(json); it != parsed->end()) return it->second;
    }
    std::shared_ptr<const VimoServingPresentable> serving = VimoServingPresentable::initWithJSONString(json);
    // A failed parse is not kept, so the same bad text is parsed again on every call.
    if (!serving) return nullptr;
    std::lock_guard lock(mutex);
    if (parsed->size() >= kKept) parsed->clear();
    parsed->emplace(json, serving);
    return serving;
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
    if (auto chosen = chosenServingJSON()) {
        auto result = VimoServingPresentable::initWithJSONString(*chosen);
        // Unlike the path with no texts, a bad chosen text yields no serving at all.
        return result ? result : firstServingOf(food());
    }
    auto food = this->food();
    auto fallback = food ? food->defaultServingJSON() : std::nullopt;
    // With neither text present the meal gets an empty serving, not null.
    if (!fallback) return VimoServingPresentable::createEmptyServingPresentable();
    auto result = VimoServingPresentable::initWithJSONString(*fallback);
    return result ? result : firstServingOf(food);
}

const VimoServingPresentable* VimoMeal::keptServing() {
    uint64_t generation = valuesGeneration();
    if (kept_.valid && kept_.generation == generation) {
        // A serving from the meal's own text depends only on the meal's values.
        if (!kept_.fromFood) return kept_.serving.get();
        auto food = this->food();
        // A serving from the food stays valid only while the same food object is related and its
        // values are unchanged. The weak pointer keeps the cache from holding the food alive.
        if (food && food == kept_.food.lock() && food->valuesGeneration() == kept_.foodGeneration)
            return kept_.serving.get();
    }
    // The food is read only when the meal's own serving does not do.
    OptionalText chosen = chosenServingJSON();
    if (chosen) {
        // Uses the shared parse table, whereas serving() parses a fresh object each time.
        kept_.serving = parsedServing(*chosen);
        if (!kept_.serving) kept_.serving = firstServingOf(food());
    } else {
        kept_.serving = serving();
    }
    kept_.generation = valuesGeneration();
    kept_.fromFood = !chosen;
    kept_.food.reset();
    if (kept_.fromFood) {
        auto food = this->food();
        kept_.food = food;
        // A meal without a food keeps what it found until its own values change.
        kept_.fromFood = food != nullptr;
        // With no food this stays 0, and it is never compared because fromFood is false.
        kept_.foodGeneration = food ? food->valuesGeneration() : 0;
    }
    kept_.valid = true;
    return kept_.serving.get();
}

float VimoMeal::quantityCoef(const VimoServingPresentable* serving) {
    float units = amountOf(serving, &VimoServingPresentable::numberOfUnits);
    // Example: numberOfUnits 100 and servingQuantity 150 give 1.5. An absent serving, or units of
    // 0, count as 1, so the quantity then multiplies the nutrients directly.
    if (units == 0) units = 1;
    return floatOrZero("servingQuantity") / units;
}

float VimoMeal::quantityCoef() { return quantityCoef(keptServing()); }

platform::Number VimoMeal::scaled(Amount amount) {
    const VimoServingPresentable* serving = keptServing();
    // Example: 20 g carbohydrate with coefficient 1.5 gives 30.
    return platform::Number(amountOf(serving, amount) * quantityCoef(serving));
}

platform::Number VimoMeal::netCarbs() {
    const VimoServingPresentable* serving = keptServing();
    float sugarAlcohols = amountOf(serving, &VimoServingPresentable::sugarAlcohols);
    // Negative sugar alcohols are ignored. Net carbs are not clamped, so fiber above carbohydrate
    // gives a negative result.
    float counted = sugarAlcohols > 0 ? sugarAlcohols : 0.0f;
    float net = amountOf(serving, &VimoServingPresentable::carbohydrate) -
                amountOf(serving, &VimoServingPresentable::fiber) - counted;
    // Example: carbohydrate 20, fiber 5, sugar alcohols 3 give 12, times 1.5 gives 18.
    return platform::Number(net * quantityCoef(serving));
}

// Each getter resolves the serving on its own. While the cache is valid this is a generation
// check, and with a serving from the food it also reads the food relationship.
platform::Number VimoMeal::carbs() { return scaled(&VimoServingPresentable::carbohydrate); }
platform::Number VimoMeal::fat() { return scaled(&VimoServingPresentable::fat); }
platform::Number VimoMeal::calories() { return scaled(&VimoServingPresentable::calories); }
platform::Number VimoMeal::protein() { return scaled(&VimoServingPresentable::protein); }
platform::Number VimoMeal::fiber() { return scaled(&VimoServingPresentable::fiber); }
platform::Number VimoMeal::sugarAlcohols() { return scaled(&VimoServingPresentable::sugarAlcohols); }

}  // namespace vimo
