/*
 * Computes a diary day's macro energy and macro shares, its daily calorie need from lean mass, and
 * the energy its exercises burned, and hands out its relationships as typed entity classes.
 * getRealKKal is the denominator of the three percentage methods.
 * calculateCaloriesGoalFromWeightInKg feeds getBurnedCaloriesWithFallbackWeight, which passes that
 * need to each exercise's kcalValueForCaloriesGoal and sums the results in single precision.
 * Absent numbers count as 0 throughout.
 */
#include "store/VimoDay.h"

#include "store/VimoExercise.h"
#include "store/VimoMeal.h"
#include "store/VimoWeight.h"

#include "platform/foundation/SystemLog.h"

#include <cmath>

namespace vimo {

namespace {

// An absent weight or body-fat share reads as 0, so the calorie need is still computed rather than
// failing.
float amountOrZero(const OptionalNumber& value) { return value ? value->floatValue() : 0.0f; }

// The host app keeps these factors as single-precision constants; they are
// widened here so that the daily figure matches the app's to the last digit.
double activityFactor(int64_t activityLevel) {
    // Level 0 logs and yields 0, which zeroes the whole calorie need; any level outside 0–5 gets
    // the same factor as level 1. Widening keeps the float's value, so 1.15f becomes about
    // 1.1499999762 rather than 1.15.
    switch (activityLevel) {
        case 0:
            platform::SystemLog::write("VimoActivityLevelUnknown - ERROR");
            return 0;
        case 1: return static_cast<double>(1.15f);
        case 2: return static_cast<double>(1.3f);
        case 3: return 1.5;
        case 4: return static_cast<double>(1.7f);
        case 5: return 2.0;
        default: return static_cast<double>(1.15f);
    }
}

double goalFactor(int64_t goal) {
    switch (goal) {
        case 0:
            platform::SystemLog::write("VimoGoalUnknown - ERROR");
            return 0;
        case 2: return 1.0;
        case 3: return static_cast<double>(1.12f);
        default: return 0.78;
    }
}

}  // namespace

platform::store::FetchRequest VimoDay::fetchRequest() {
    return platform::store::FetchRequest::fetchRequestWithEntityName(kEntityName);
}

// relatedSet drops any related object that does not cast to VimoExercise, so an unregistered class
// reads as no exercises.
std::vector<std::shared_ptr<VimoExercise>> VimoDay::exercises() { return relatedSet<VimoExercise>("exercises"); }
void VimoDay::addExercisesObject(const std::shared_ptr<VimoExercise>& exercise) {
    addRelatedObject(exercise, "exercises");
}
void VimoDay::removeExercisesObject(const std::shared_ptr<VimoExercise>& exercise) {
    removeRelatedObject(exercise, "exercises");
}
std::vector<std::shared_ptr<VimoMeal>> VimoDay::meals() { return relatedSet<VimoMeal>("meals"); }
void VimoDay::addMealsObject(const std::shared_ptr<VimoMeal>& meal) { addRelatedObject(meal, "meals"); }
void VimoDay::removeMealsObject(const std::shared_ptr<VimoMeal>& meal) { removeRelatedObject(meal, "meals"); }
std::shared_ptr<VimoWeight> VimoDay::weight() { return related<VimoWeight>("weight"); }
void VimoDay::setWeight(const std::shared_ptr<VimoWeight>& weight) { setRelatedObject(weight, "weight"); }

// The sum is formed in float and std::fma rounds fat × 9 plus the rest only once. Example: net
// carbs 20, protein 30, fat 10 give (20 + 30) × 4 = 200, then 10 × 9 + 200 = 290 kcal.
double VimoDay::getRealKKal() {
    float carbsAndProtein = (floatOrZero("currentNetCarbs") + floatOrZero("currentProteins")) * 4.0f;
    return static_cast<double>(std::fma(floatOrZero("currentFat"), 9.0f, carbsAndProtein));
}

double VimoDay::getFatPercentage() {
    double total = getRealKKal();
    // A day without macros returns 0 here instead of dividing by zero.
    if (total == 0) return 0;
    // The factor 900 is 9 kcal/g times 100, so the result is already in percent: with the 290 kcal
    // example, 10 g fat gives 9000 / 290 ≈ 31.03.
    return static_cast<double>(floatOrZero("currentFat") * 900.0f) / total;
}

double VimoDay::getProteinPercentage() {
    double total = getRealKKal();
    if (total == 0) return 0;
    // With the same day, 30 g protein gives 12000 / 290 ≈ 41.38 percent.
    return static_cast<double>(floatOrZero("currentProteins") * 400.0f) / total;
}

double VimoDay::getCarbsPercentage() {
    double total = getRealKKal();
    if (total == 0) return 0;
    // With the same day, 20 g net carbs gives 8000 / 290 ≈ 27.59; the three shares add up to about
    // 100.
    return static_cast<double>(floatOrZero("currentNetCarbs") * 400.0f) / total;
}

platform::Number VimoDay::calculateCaloriesGoalFromWeightInKg(const OptionalNumber& weightInKg,
                                                              const OptionalNumber& bodyFatPercentage,
                                                              int64_t activityLevel, int64_t goal) {
    double activity = activityFactor(activityLevel);
    double goalShare = goalFactor(goal);
    // Example: 80 kg at 20 % body fat gives 80 × 80 / 100 = 64 kg lean mass.
    float leanMass = amountOrZero(weightInKg) * (100.0f - amountOrZero(bodyFatPercentage)) / 100.0f;
    // Continuing the example: 64 × 21.6 + 370 = 1752.4 kcal resting energy.
    double resting = std::fma(static_cast<double>(leanMass), 21.6, 370.0);
    // Continuing: 1752.4 + 175.24 = 1927.64, times 1.5 for level 3 and 1.0 for goal 2 gives about
    // 2891.46 kcal.
    return platform::Number((resting + resting * 0.1) * activity * goalShare);
}

platform::Number VimoDay::getBurnedCaloriesWithFallbackWeight(const OptionalNumber& fallbackWeight,
                                                              const OptionalNumber& bodyFatPercentage,
                                                              int64_t activityLevel, int64_t goal) {
    OptionalNumber weightInKg = fallbackWeight;
    // A weight record wins even when its kg is absent; that case then counts as 0 kg, not as the
    // fallback.
    if (auto record = weight()) weightInKg = record->kg().value_or(platform::Number(0));
    platform::Number caloriesGoal =
        calculateCaloriesGoalFromWeightInKg(weightInKg, bodyFatPercentage, activityLevel, goal);
    float burned = 0;
    // An exercise that returns an absent value adds 0; the total stays in float.
    for (const auto& exercise : exercises()) burned += amountOrZero(exercise->kcalValueForCaloriesGoal(caloriesGoal));
    return platform::Number(burned);
}

}  // namespace vimo
