#pragma once

#include "store/VimoEntity.h"
#include "store/VimoServingPresentable.h"

#include "platform/objectstore/FetchRequest.h"

namespace vimo {

class FavoriteFood;
class VimoDay;
class VimoFood;
class VimoRecipe;

// One eaten or planned portion of a food or recipe. Its nutrients are the
// serving's amounts scaled by the eaten quantity, in single precision.
class VimoMeal : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoMeal";
    static platform::store::FetchRequest fetchRequest();

    OptionalText chosenServingJSON() { return text("chosenServingJSON"); }
    void setChosenServingJSON(const OptionalText& v) { put(v, "chosenServingJSON"); }
    OptionalNumber currentVersion() { return number("currentVersion"); }
    void setCurrentVersion(const OptionalNumber& v) { put(v, "currentVersion"); }
    // Meal slot 1 to 4; any other value or none means no slot.
    OptionalNumber dailyBreakdown() { return number("dailyBreakdown"); }
    void setDailyBreakdown(const OptionalNumber& v) { put(v, "dailyBreakdown"); }
    OptionalNumber dayIndexInMealPlan() { return number("dayIndexInMealPlan"); }
    void setDayIndexInMealPlan(const OptionalNumber& v) { put(v, "dayIndexInMealPlan"); }
    OptionalNumber indexInDay() { return number("indexInDay"); }
    void setIndexInDay(const OptionalNumber& v) { put(v, "indexInDay"); }
    OptionalNumber isPlanned() { return number("isPlanned"); }
    void setIsPlanned(const OptionalNumber& v) { put(v, "isPlanned"); }
    OptionalNumber mealPlanID() { return number("mealPlanID"); }
    void setMealPlanID(const OptionalNumber& v) { put(v, "mealPlanID"); }
    OptionalText mealPlanName() { return text("mealPlanName"); }
    void setMealPlanName(const OptionalText& v) { put(v, "mealPlanName"); }
    OptionalNumber order() { return number("order"); }
    void setOrder(const OptionalNumber& v) { put(v, "order"); }
    // How many servings were eaten.
    OptionalNumber servingQuantity() { return number("servingQuantity"); }
    void setServingQuantity(const OptionalNumber& v) { put(v, "servingQuantity"); }
    OptionalDate timestamp() { return date("timestamp"); }
    void setTimestamp(const OptionalDate& v) { put(v, "timestamp"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }

    std::shared_ptr<VimoRecipe> associatedRecipe();
    void setAssociatedRecipe(const std::shared_ptr<VimoRecipe>& recipe);
    std::shared_ptr<FavoriteFood> favoriteFood();
    void setFavoriteFood(const std::shared_ptr<FavoriteFood>& food);
    std::shared_ptr<VimoFood> food();
    void setFood(const std::shared_ptr<VimoFood>& food);
    std::shared_ptr<VimoDay> vimoDay();
    void setVimoDay(const std::shared_ptr<VimoDay>& day);
    platform::store::ManagedObjectPtr mealPlan() { return relatedObjectForKey("mealPlan"); }
    void setMealPlan(const platform::store::ManagedObjectPtr& plan) { setRelatedObject(plan, "mealPlan"); }
    std::shared_ptr<VimoRecipe> recipe();
    void setRecipe(const std::shared_ptr<VimoRecipe>& recipe);

    // --- computations

    // The chosen serving, else the food's default serving, else the empty
    // serving; none when the stored text does not parse. A new record on
    // every call.
    std::shared_ptr<VimoServingPresentable> serving();
    // servingQuantity / numberOfUnits, a unit count of 0 or none counting as 1.
    float quantityCoef();
    // (carbohydrate − fiber − positive sugar alcohols) × quantityCoef; may be negative.
    platform::Number netCarbs();
    platform::Number carbs();
    platform::Number fat();
    platform::Number calories();
    platform::Number protein();
    platform::Number fiber();
    platform::Number sugarAlcohols();

private:
    using Amount = const OptionalNumber& (VimoServingPresentable::*)() const;
    float quantityCoef(const VimoServingPresentable* serving);
    platform::Number scaled(Amount amount);
    // What serving() gives, kept for the nutrients: parsed once and again only
    // when the meal's values change (or, for a meal without a chosen serving,
    // its food or the food's values).
    const VimoServingPresentable* keptServing();

    struct KeptServing {
        bool valid = false;
        uint64_t generation = 0;
        bool fromFood = false;
        std::weak_ptr<VimoFood> food;
        uint64_t foodGeneration = 0;
        std::shared_ptr<const VimoServingPresentable> serving;
    };
    KeptServing kept_;
};

}  // namespace vimo
