#pragma once

#include "store/VimoEntity.h"

#include "platform/objectstore/FetchRequest.h"

#include <cstdint>

namespace vimo {

class VimoExercise;
class VimoMeal;
class VimoWeight;

// One diary day: what was eaten and drunk, the day's goals, and its meals,
// exercises and weight.
class VimoDay : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoDay";
    static platform::store::FetchRequest fetchRequest();

    OptionalNumber activeCaloriesHK() { return number("activeCaloriesHK"); }
    void setActiveCaloriesHK(const OptionalNumber& v) { put(v, "activeCaloriesHK"); }
    OptionalNumber caloriesGoal() { return number("caloriesGoal"); }
    void setCaloriesGoal(const OptionalNumber& v) { put(v, "caloriesGoal"); }
    OptionalNumber currentCalories() { return number("currentCalories"); }
    void setCurrentCalories(const OptionalNumber& v) { put(v, "currentCalories"); }
    OptionalNumber currentFat() { return number("currentFat"); }
    void setCurrentFat(const OptionalNumber& v) { put(v, "currentFat"); }
    OptionalNumber currentNetCarbs() { return number("currentNetCarbs"); }
    void setCurrentNetCarbs(const OptionalNumber& v) { put(v, "currentNetCarbs"); }
    OptionalNumber currentProteins() { return number("currentProteins"); }
    void setCurrentProteins(const OptionalNumber& v) { put(v, "currentProteins"); }
    OptionalNumber currentVersion() { return number("currentVersion"); }
    void setCurrentVersion(const OptionalNumber& v) { put(v, "currentVersion"); }
    OptionalNumber currentWater() { return number("currentWater"); }
    void setCurrentWater(const OptionalNumber& v) { put(v, "currentWater"); }
    OptionalDate date() { return VimoEntity::date("date"); }
    void setDate(const OptionalDate& v) { put(v, "date"); }
    OptionalNumber fatGoal() { return number("fatGoal"); }
    void setFatGoal(const OptionalNumber& v) { put(v, "fatGoal"); }
    OptionalNumber mealPlanID() { return number("mealPlanID"); }
    void setMealPlanID(const OptionalNumber& v) { put(v, "mealPlanID"); }
    OptionalText mealPlanName() { return text("mealPlanName"); }
    void setMealPlanName(const OptionalText& v) { put(v, "mealPlanName"); }
    OptionalNumber netCarbsGoal() { return number("netCarbsGoal"); }
    void setNetCarbsGoal(const OptionalNumber& v) { put(v, "netCarbsGoal"); }
    OptionalNumber proteinGoal() { return number("proteinGoal"); }
    void setProteinGoal(const OptionalNumber& v) { put(v, "proteinGoal"); }
    OptionalNumber stepCountHK() { return number("stepCountHK"); }
    void setStepCountHK(const OptionalNumber& v) { put(v, "stepCountHK"); }
    OptionalNumber visibleDayIndex() { return number("visibleDayIndex"); }
    void setVisibleDayIndex(const OptionalNumber& v) { put(v, "visibleDayIndex"); }
    OptionalNumber waterGoal() { return number("waterGoal"); }
    void setWaterGoal(const OptionalNumber& v) { put(v, "waterGoal"); }
    OptionalNumber breakdownCount() { return number("breakdownCount"); }
    void setBreakdownCount(const OptionalNumber& v) { put(v, "breakdownCount"); }

    // Relationships. The host app's meal plans, raw data and water records
    // have no class here and come as plain managed objects.
    std::vector<std::shared_ptr<VimoExercise>> exercises();
    void addExercisesObject(const std::shared_ptr<VimoExercise>& exercise);
    void removeExercisesObject(const std::shared_ptr<VimoExercise>& exercise);
    platform::store::ManagedObjectPtr mealPlan() { return relatedObjectForKey("mealPlan"); }
    void setMealPlan(const platform::store::ManagedObjectPtr& plan) { setRelatedObject(plan, "mealPlan"); }
    std::vector<std::shared_ptr<VimoMeal>> meals();
    void addMealsObject(const std::shared_ptr<VimoMeal>& meal);
    void removeMealsObject(const std::shared_ptr<VimoMeal>& meal);
    std::vector<platform::store::ManagedObjectPtr> rawData() { return relatedObjectsForKey("rawData"); }
    std::vector<platform::store::ManagedObjectPtr> water() { return relatedObjectsForKey("water"); }
    std::shared_ptr<VimoWeight> weight();
    void setWeight(const std::shared_ptr<VimoWeight>& weight);

    // --- computations

    // The energy of the day's macros: (net carbs + protein) × 4 + fat × 9 kcal.
    double getRealKKal();
    // Shares of getRealKKal in percent (fat 9 kcal/g, protein and net carbs
    // 4 kcal/g); 0 for a day without macros.
    double getFatPercentage();
    double getProteinPercentage();
    double getCarbsPercentage();

    // The daily energy need in kcal: Katch–McArdle resting energy from the lean
    // mass, plus 10 %, times the activity and goal factors. An activity or goal
    // that is not set logs and gives 0.
    static platform::Number calculateCaloriesGoalFromWeightInKg(const OptionalNumber& weightInKg,
                                                                const OptionalNumber& bodyFatPercentage,
                                                                int64_t activityLevel, int64_t goal);
    // Energy burned by the day's exercises (kcal, single precision), using the
    // day's weight record or, without one, the fallback weight.
    platform::Number getBurnedCaloriesWithFallbackWeight(const OptionalNumber& fallbackWeight,
                                                         const OptionalNumber& bodyFatPercentage,
                                                         int64_t activityLevel, int64_t goal);
};

}  // namespace vimo
