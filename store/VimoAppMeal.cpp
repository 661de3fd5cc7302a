/*
 * Builds detached meal portions from explicit values, a stored meal, a food or another portion.
 * Quantities and nutrients are worked out on demand. Reads go through servingQuantity and
 * choosenServing, which fill gaps: a quantity that is not positive gives way to the serving's unit
 * count or 1, and a missing serving gives way to the food's default, its first sorted serving or a
 * new empty one. Each nutrient getter multiplies one amount of that serving by quantityCoef. Only
 * setServingQuantity rejects and logs a bad quantity.
 */
#include "store/VimoAppMeal.h"

#include "store/VimoDay.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

namespace vimo {

namespace {

// Absent numbers become 0 here, so dailyBreakdown and indexInDay stay defined as plain integers.
int64_t integerOrZero(const OptionalNumber& value) { return value ? value->integerValue() : 0; }
float floatOrZero(const OptionalNumber& value) { return value ? value->floatValue() : 0.0f; }

platform::FormatArg logArgument(const OptionalNumber& value) {
    return value ? platform::FormatArg(*value) : platform::FormatArg(nullptr);
}

}  // namespace

// Assigns servingQuantity_ directly rather than through setServingQuantity. A zero or negative
// quantity is therefore stored unchanged, with no log line, and is replaced only when
// servingQuantity() is read.
std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithServingQuantity(const OptionalNumber& servingQuantity,
                                                                  FoodPtr andFood, ServingPtr andServing,
                                                                  const OptionalDate& andTimestamp,
                                                                  const OptionalNumber& andDailyBreakdown,
                                                                  const OptionalText& andUUID) {
    auto meal = std::make_shared<VimoAppMeal>();
    meal->servingQuantity_ = servingQuantity;
    meal->food_ = std::move(andFood);
    meal->choosenServing_ = std::move(andServing);
    meal->timestamp_ = andTimestamp;
    meal->dailyBreakdown_ = integerOrZero(andDailyBreakdown);
    meal->uuid_ = andUUID;
    return meal;
}

std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithServingQuantity(
    const OptionalNumber& servingQuantity, ServingPtr andChoosenServing, FoodPtr andFood,
    const OptionalDate& andTimestamp, const OptionalNumber& andDailyBreakdown, const OptionalNumber& currentVersion,
    RecipePtr andRecipe, const OptionalNumber& andIndexInDay, const OptionalText& andUUID) {
    auto meal = std::make_shared<VimoAppMeal>();
    meal->servingQuantity_ = servingQuantity;
    meal->choosenServing_ = std::move(andChoosenServing);
    meal->food_ = std::move(andFood);
    meal->timestamp_ = andTimestamp;
    meal->dailyBreakdown_ = integerOrZero(andDailyBreakdown);
    meal->currentVersion_ = currentVersion;
    meal->recipe_ = std::move(andRecipe);
    meal->indexInDay_ = integerOrZero(andIndexInDay);
    meal->uuid_ = andUUID;
    return meal;
}

// Shared by both stored-meal initializers; Local builds the food through the local presentable and
// never sets vimoDate. The quantity is set while recipe_ is still empty, so a bad stored quantity
// logs a null recipe line. A null meal yields quantity 1, the food built from no food, and nothing
// else.
std::shared_ptr<VimoAppMeal> VimoAppMeal::fromStoredMeal(const std::shared_ptr<VimoMeal>& m, FoodSource source) {
    auto meal = std::make_shared<VimoAppMeal>();
    meal->setServingQuantity(m ? m->servingQuantity() : std::nullopt);
    auto food = m ? m->food() : nullptr;
    meal->setFood(source == FoodSource::Local ? VimoFoodPresentable::initWithVimoFoodLocal(food)
                                              : VimoFoodPresentable::initWithVimoFood(food));
    if (!m) return meal;
    meal->setTimestamp(m->timestamp());
    if (source == FoodSource::Stored) {
        auto day = m->vimoDay();
        meal->setVimoDate(day ? day->date() : std::nullopt);
    }
    meal->setUuid(m->uuid());
    meal->setDailyBreakdown(integerOrZero(m->dailyBreakdown()));
    meal->setIndexInDay(integerOrZero(m->indexInDay()));
    meal->setCurrentVersion(m->currentVersion());
    // A stored meal without a serving leaves choosenServing_ empty, so reads fall back to the
    // food's servings.
    if (m->serving()) meal->setChoosenServing(m->serving());
    meal->setHasActiveMealPlan(m->mealPlan() != nullptr);
    meal->setMealPlanName(m->mealPlanName());
    meal->setIsPlanned(m->isPlanned());
    meal->setDayIndexInMealPlan(m->dayIndexInMealPlan());
    meal->setMealPlanID(m->mealPlanID());
    meal->setOrder(m->order());
    return meal;
}

std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithVimoMeal(const std::shared_ptr<VimoMeal>& meal) {
    return fromStoredMeal(meal, FoodSource::Stored);
}

std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithVimoMealLocal(const std::shared_ptr<VimoMeal>& meal) {
    return fromStoredMeal(meal, FoodSource::Local);
}

// No serving is chosen, so reads use the food's fallback serving. quantityCoef is then 1 divided
// by that serving's unit count: 0.01 for a serving of 100 units.
std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithFood(FoodPtr food) {
    auto meal = std::make_shared<VimoAppMeal>();
    meal->servingQuantity_ = platform::Number(1);
    meal->food_ = std::move(food);
    meal->timestamp_ = platform::Date::now();
    return meal;
}

std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithFood(FoodPtr food, const OptionalNumber& dailyBreakdown) {
    auto meal = initWithFood(std::move(food));
    meal->dailyBreakdown_ = integerOrZero(dailyBreakdown);
    return meal;
}

// A null source yields a portion that holds only the given quantity and has no food, so its
// serving is a new empty one.
std::shared_ptr<VimoAppMeal> VimoAppMeal::initWithVimoAppMeal(const std::shared_ptr<const VimoAppMeal>& o,
                                                              const OptionalNumber& servingQuantity) {
    if (!o) {
        auto meal = std::make_shared<VimoAppMeal>();
        meal->servingQuantity_ = servingQuantity;
        return meal;
    }
    return copyOf(*o, servingQuantity);
}

// Reads the source's serving through choosenServing(), so a fallback serving is stored in the copy
// and stays fixed if the food's default later changes. hasActiveMealPlan stays false.
std::shared_ptr<VimoAppMeal> VimoAppMeal::copyOf(const VimoAppMeal& o, const OptionalNumber& servingQuantity) {
    auto meal = std::make_shared<VimoAppMeal>();
    meal->servingQuantity_ = servingQuantity;
    meal->food_ = o.food_;
    meal->choosenServing_ = o.choosenServing();
    meal->timestamp_ = o.timestamp_;
    meal->dailyBreakdown_ = o.dailyBreakdown_;
    meal->recipe_ = o.recipe_;
    meal->searchTerm_ = o.searchTerm_;
    meal->barcodeSearchValue_ = o.barcodeSearchValue_;
    meal->uuid_ = o.uuid_;
    meal->vimoDate_ = o.vimoDate_;
    meal->order_ = o.order_;
    return meal;
}

// Passes the effective quantity: a stored quantity of 0 on a serving of 2 units becomes an
// explicit 2 in the copy.
std::shared_ptr<VimoAppMeal> VimoAppMeal::makeCopy() const { return copyOf(*this, servingQuantity()); }

// Example: a stored quantity of 0 with a serving of 100 units gives 100, so quantityCoef is
// 100/100 = 1.
platform::Number VimoAppMeal::servingQuantity() const {
    if (servingQuantity_ && servingQuantity_->floatValue() > 0) return *servingQuantity_;
    float units = floatOrZero(choosenServing()->numberOfUnits());
    if (units > 0) return platform::Number(units);
    return platform::Number(1);
}

// Logs the recipe's description first and then the rejected value. For example, −1, 0 or none are
// all replaced by 1.
void VimoAppMeal::setServingQuantity(const OptionalNumber& quantity) {
    if (quantity && quantity->floatValue() > 0) {
        servingQuantity_ = quantity;
        return;
    }
    servingQuantity_ = platform::Number(1);
    platform::SystemLog::write(platform::format(
        "recipe: %@", {recipe_ ? platform::FormatArg(recipe_->description()) : platform::FormatArg(nullptr)}));
    platform::SystemLog::write(platform::format("wrong serving quantity: %@", {logArgument(quantity)}));
}

// The empty serving is created on each call and never stored, so changes made to it are lost; use
// setChoosenServing to keep a serving.
VimoAppMeal::ServingPtr VimoAppMeal::choosenServing() const {
    if (choosenServing_) return choosenServing_;
    if (food_ && food_->defaultServing()) return food_->defaultServing();
    if (food_) {
        auto sorted = food_->sortedServings();
        if (!sorted.empty()) return sorted.front();
    }
    return VimoServingPresentable::createEmptyServingPresentable();
}

// Example: a quantity of 150 on a serving of 100 units gives 1.5. With a unit count of 0 or none,
// the coefficient equals the quantity itself.
float VimoAppMeal::quantityCoef() const {
    float units = floatOrZero(choosenServing()->numberOfUnits());
    float quantity = servingQuantity().floatValue();
    if (units == 0) units = 1;
    return quantity / units;
}

// Calls the given serving getter through the member pointer. An absent amount counts as 0, so the
// result is 0 rather than absent: 200 calories at coefficient 1.5 give 300.
platform::Number VimoAppMeal::scaled(Amount amount) const {
    auto serving = choosenServing();
    return platform::Number(quantityCoef() * floatOrZero((serving.get()->*amount)()));
}

// Example: 30 carbohydrate, 5 fiber and 4 sugar alcohols give 21 per serving before scaling. Sugar
// alcohols of 0 or below subtract nothing.
platform::Number VimoAppMeal::netCarbs() const {
    auto serving = choosenServing();
    float sugarAlcohols = floatOrZero(serving->sugarAlcohols());
    float counted = sugarAlcohols > 0 ? sugarAlcohols : 0.0f;
    float net = (floatOrZero(serving->carbohydrate()) - floatOrZero(serving->fiber())) - counted;
    return platform::Number(quantityCoef() * net);
}

platform::Number VimoAppMeal::carbs() const { return scaled(&VimoServingPresentable::carbohydrate); }
platform::Number VimoAppMeal::fat() const { return scaled(&VimoServingPresentable::fat); }
platform::Number VimoAppMeal::calories() const { return scaled(&VimoServingPresentable::calories); }
platform::Number VimoAppMeal::protein() const { return scaled(&VimoServingPresentable::protein); }
platform::Number VimoAppMeal::fiber() const { return scaled(&VimoServingPresentable::fiber); }
platform::Number VimoAppMeal::sugarAlcohols() const { return scaled(&VimoServingPresentable::sugarAlcohols); }
platform::Number VimoAppMeal::saturatedFat() const { return scaled(&VimoServingPresentable::saturatedFat); }
platform::Number VimoAppMeal::polysaturatedFat() const { return scaled(&VimoServingPresentable::polyunsaturatedFat); }
platform::Number VimoAppMeal::monosaturatedFat() const { return scaled(&VimoServingPresentable::monounsaturatedFat); }
platform::Number VimoAppMeal::transFat() const { return scaled(&VimoServingPresentable::transFat); }
platform::Number VimoAppMeal::cholesterol() const { return scaled(&VimoServingPresentable::cholesterol); }
platform::Number VimoAppMeal::sodium() const { return scaled(&VimoServingPresentable::sodium); }
platform::Number VimoAppMeal::potassium() const { return scaled(&VimoServingPresentable::potassium); }
platform::Number VimoAppMeal::sugars() const { return scaled(&VimoServingPresentable::sugar); }
platform::Number VimoAppMeal::addedSugars() const { return scaled(&VimoServingPresentable::addedSugar); }
platform::Number VimoAppMeal::vitaminA() const { return scaled(&VimoServingPresentable::vitaminA); }
platform::Number VimoAppMeal::vitaminC() const { return scaled(&VimoServingPresentable::vitaminC); }
platform::Number VimoAppMeal::vitaminD() const { return scaled(&VimoServingPresentable::vitaminD); }
platform::Number VimoAppMeal::calcium() const { return scaled(&VimoServingPresentable::calcium); }
platform::Number VimoAppMeal::iron() const { return scaled(&VimoServingPresentable::iron); }

}  // namespace vimo
