#pragma once

#include "store/Recipe.h"
#include "store/VimoEntity.h"
#include "store/VimoFoodPresentable.h"
#include "store/VimoServingPresentable.h"

#include <cstdint>
#include <memory>

namespace vimo {

class VimoMeal;

// One portion of a food, detached from the store: how many servings of which
// serving, when and in which meal slot, with every nutrient scaled to the
// portion. Nothing is cached; each quantity and nutrient is worked out anew,
// in single precision, on every call.
class VimoAppMeal {
public:
    using ServingPtr = std::shared_ptr<VimoServingPresentable>;
    using FoodPtr = std::shared_ptr<VimoFoodPresentable>;
    using RecipePtr = std::shared_ptr<Recipe>;

    // --- initializers. Quantities given here are kept as they come; the
    // quantity getter falls back when they are not positive.
    static std::shared_ptr<VimoAppMeal> initWithServingQuantity(const OptionalNumber& servingQuantity,
                                                                FoodPtr andFood, ServingPtr andServing,
                                                                const OptionalDate& andTimestamp,
                                                                const OptionalNumber& andDailyBreakdown,
                                                                const OptionalText& andUUID);
    static std::shared_ptr<VimoAppMeal> initWithServingQuantity(
        const OptionalNumber& servingQuantity, ServingPtr andChoosenServing, FoodPtr andFood,
        const OptionalDate& andTimestamp, const OptionalNumber& andDailyBreakdown,
        const OptionalNumber& currentVersion, RecipePtr andRecipe, const OptionalNumber& andIndexInDay,
        const OptionalText& andUUID);
    // From a stored meal; its quantity goes through setServingQuantity, so a
    // quantity that is not positive becomes 1 with two log lines.
    static std::shared_ptr<VimoAppMeal> initWithVimoMeal(const std::shared_ptr<VimoMeal>& meal);
    // The same without the day's date.
    static std::shared_ptr<VimoAppMeal> initWithVimoMealLocal(const std::shared_ptr<VimoMeal>& meal);
    // One serving of `food`, eaten now.
    static std::shared_ptr<VimoAppMeal> initWithFood(FoodPtr food);
    static std::shared_ptr<VimoAppMeal> initWithFood(FoodPtr food, const OptionalNumber& dailyBreakdown);
    // Shares the other record's food and (possibly fallback) serving.
    static std::shared_ptr<VimoAppMeal> initWithVimoAppMeal(const std::shared_ptr<const VimoAppMeal>& meal,
                                                            const OptionalNumber& servingQuantity);

    // The same portion with `servingQuantity` as read now; leaves out the
    // plan fields, trackType, indexInDay and currentVersion.
    std::shared_ptr<VimoAppMeal> makeCopy() const;

    // --- quantity and serving

    // The stored quantity when positive, else the serving's positive unit
    // count, else 1.
    platform::Number servingQuantity() const;
    // Stores a positive quantity; anything else becomes 1 and is logged.
    void setServingQuantity(const OptionalNumber& quantity);
    // The stored serving, else the food's default serving, else a new empty
    // serving: never absent.
    ServingPtr choosenServing() const;
    void setChoosenServing(ServingPtr serving) { choosenServing_ = std::move(serving); }
    ServingPtr serving() const { return choosenServing(); }
    // servingQuantity / numberOfUnits, a unit count of 0 or none counting as 1.
    float quantityCoef() const;

    // --- nutrients of the portion (single-precision values)

    // carbohydrate − fiber − positive sugar alcohols; may be negative.
    platform::Number netCarbs() const;
    platform::Number carbs() const;
    platform::Number fat() const;
    platform::Number calories() const;
    platform::Number protein() const;
    platform::Number fiber() const;
    platform::Number sugarAlcohols() const;
    platform::Number saturatedFat() const;
    platform::Number polysaturatedFat() const;
    platform::Number monosaturatedFat() const;
    platform::Number transFat() const;
    platform::Number cholesterol() const;
    platform::Number sodium() const;
    platform::Number potassium() const;
    platform::Number sugars() const;
    platform::Number addedSugars() const;
    platform::Number vitaminA() const;
    platform::Number vitaminC() const;
    platform::Number vitaminD() const;
    platform::Number calcium() const;
    platform::Number iron() const;

    // --- plain properties

    bool hasActiveMealPlan() const { return hasActiveMealPlan_; }
    void setHasActiveMealPlan(bool v) { hasActiveMealPlan_ = v; }
    const FoodPtr& food() const { return food_; }
    void setFood(FoodPtr v) { food_ = std::move(v); }
    const OptionalDate& timestamp() const { return timestamp_; }
    void setTimestamp(OptionalDate v) { timestamp_ = v; }
    int64_t dailyBreakdown() const { return dailyBreakdown_; }
    void setDailyBreakdown(int64_t v) { dailyBreakdown_ = v; }
    const RecipePtr& recipe() const { return recipe_; }
    void setRecipe(RecipePtr v) { recipe_ = std::move(v); }
    const OptionalText& searchTerm() const { return searchTerm_; }
    void setSearchTerm(OptionalText v) { searchTerm_ = std::move(v); }
    const OptionalText& barcodeSearchValue() const { return barcodeSearchValue_; }
    void setBarcodeSearchValue(OptionalText v) { barcodeSearchValue_ = std::move(v); }
    const OptionalText& trackType() const { return trackType_; }
    void setTrackType(OptionalText v) { trackType_ = std::move(v); }
    int64_t indexInDay() const { return indexInDay_; }
    void setIndexInDay(int64_t v) { indexInDay_ = v; }
    const OptionalDate& vimoDate() const { return vimoDate_; }
    void setVimoDate(OptionalDate v) { vimoDate_ = v; }
    const OptionalText& uuid() const { return uuid_; }
    void setUuid(OptionalText v) { uuid_ = std::move(v); }
    const OptionalNumber& currentVersion() const { return currentVersion_; }
    void setCurrentVersion(OptionalNumber v) { currentVersion_ = std::move(v); }
    const OptionalText& mealPlanName() const { return mealPlanName_; }
    void setMealPlanName(OptionalText v) { mealPlanName_ = std::move(v); }
    const OptionalNumber& isPlanned() const { return isPlanned_; }
    void setIsPlanned(OptionalNumber v) { isPlanned_ = std::move(v); }
    const OptionalNumber& dayIndexInMealPlan() const { return dayIndexInMealPlan_; }
    void setDayIndexInMealPlan(OptionalNumber v) { dayIndexInMealPlan_ = std::move(v); }
    const OptionalNumber& mealPlanID() const { return mealPlanID_; }
    void setMealPlanID(OptionalNumber v) { mealPlanID_ = std::move(v); }
    const OptionalNumber& order() const { return order_; }
    void setOrder(OptionalNumber v) { order_ = std::move(v); }

private:
    enum class FoodSource { Stored, Local };
    static std::shared_ptr<VimoAppMeal> copyOf(const VimoAppMeal& meal, const OptionalNumber& servingQuantity);
    static std::shared_ptr<VimoAppMeal> fromStoredMeal(const std::shared_ptr<VimoMeal>& meal, FoodSource source);
    using Amount = const OptionalNumber& (VimoServingPresentable::*)() const;
    platform::Number scaled(Amount amount) const;

    bool hasActiveMealPlan_ = false;
    OptionalNumber servingQuantity_;
    ServingPtr choosenServing_;
    FoodPtr food_;
    OptionalDate timestamp_;
    int64_t dailyBreakdown_ = 0;
    RecipePtr recipe_;
    OptionalText searchTerm_;
    OptionalText barcodeSearchValue_;
    OptionalText trackType_;
    int64_t indexInDay_ = 0;
    OptionalDate vimoDate_;
    OptionalText uuid_;
    OptionalNumber currentVersion_;
    OptionalText mealPlanName_;
    OptionalNumber isPlanned_;
    OptionalNumber dayIndexInMealPlan_;
    OptionalNumber mealPlanID_;
    OptionalNumber order_;
};

}  // namespace vimo
