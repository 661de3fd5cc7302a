/*
 * Computes one nutrient's progress circle for the widget: the goal, the amount eaten, what is
 * left, the filled share and that share split across five meal slots. makeNutrientData reads the
 * goal and eaten amount from the settings and today's day, may raise the goal by the calories
 * burned through activities, and then derives the share. mealSlotTotals sums each meal into its
 * slot, mealSlotFractions turns the sums into fractions of the goal, and scaleMealFractions
 * rescales them to add up to the circle's value. Non-finite intermediate results are turned into 0
 * along the way.
 */
#include "widgetdata/WidgetDataStore.h"

#include "widgetdata/NumberConversion.h"
#include "widgetdata/Settings.h"

#include "store/VimoDay.h"
#include "store/VimoMeal.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vimo {

namespace {

// Four numbered meal slots plus a last one for meals with no usable breakdown.
constexpr size_t kMealSlots = 5;

double amountOrZero(const std::optional<platform::Number>& number)
{
    return number ? finiteOrZero(number->doubleValue()) : 0;
}

// Calories are stored in kilocalories; "cal" counts them as they are.
double energyFactor(EnergyUnit unit)
{
    // Indexed by the enum's numeric value; any value outside 0 to 2 falls back to a factor of 1.
    static constexpr double factors[] = {1, 1, 4.184};
    auto index = static_cast<int64_t>(unit);
    return index >= 0 && index <= 2 ? factors[index] : 1;
}

// Whole percent, toward zero. No day the host app writes gives anything but
// a small finite share, but a damaged record can give NaN or infinity: those
// read 0 and the nearest representable integer rather than stop the widget.
int64_t wholePercent(double percent)
{
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::isnan(percent))
        return 0;
    if (percent >= limit)
        return std::numeric_limits<int64_t>::max();
    if (percent < -limit)
        return std::numeric_limits<int64_t>::min();
    // Truncates toward zero: 33.9 gives 33 and -2.7 gives -2.
    return static_cast<int64_t>(percent);
}

}  // namespace

NutrientData WidgetDataStore::makeNutrientData(const std::shared_ptr<VimoDay>& day, NutrientType type,
                                               const WidgetSettings& ws)
{
    double goal = 0;
    double eaten = 0;
    // Only protein, carbs and fat read a percentage from the day; for calories it stays 0.
    int64_t percentage = 0;

    // Until the calculator is finished, goal and eaten stay 0, so the circle and its shares are
    // empty; the activity raise below multiplies a goal of 0 and changes nothing.
    if (ws.isCalculatorFinished) {
        // Only the calorie case uses f; gram goals and amounts are never converted.
        double f = energyFactor(settings_->energyUnit());
        switch (type) {
        case NutrientType::calories:
            goal = f * finiteOrZero(settings_->goalCalories());
            if (day)
                eaten = f * amountOrZero(day->currentCalories());
            break;
        case NutrientType::protein:
            goal = finiteOrZero(settings_->goalProtein());
            if (day) {
                eaten = amountOrZero(day->currentProteins());
                percentage = wholePercent(day->getProteinPercentage());
            }
            break;
        case NutrientType::carbs:
            // The circle counts net carbohydrates whatever the mode; only the
            // meal shares follow it.
            goal = finiteOrZero(settings_->goalCarbs());
            if (day) {
                eaten = amountOrZero(day->currentNetCarbs());
                percentage = wholePercent(day->getCarbsPercentage());
            }
            break;
        case NutrientType::fat:
            goal = finiteOrZero(settings_->goalFat());
            if (day) {
                eaten = amountOrZero(day->currentFat());
                percentage = wholePercent(day->getFatPercentage());
            }
            break;
        }
    }

    if (ws.isActivitiesToGoalsEnabled) {
        double burned = 0;
        if (day) {
            burned = day->getBurnedCaloriesWithFallbackWeight(platform::Number(settings_->weight()),
                                                              platform::Number(settings_->bodyFatPercentage()),
                                                              static_cast<int64_t>(settings_->activityLevel()),
                                                              static_cast<int64_t>(settings_->weightGoal()))
                         .floatValue();
            burned = finiteOrZero(burned);
        }
        // The raise is the burned share of the kilocalorie goal, applied alike
        // to every nutrient; up to 1 % is left out.
        double caloriesGoal = finiteOrZero(settings_->goalCalories());
        // A zero calorie goal would divide by zero, so no raise is applied then.
        if (caloriesGoal != 0) {
            // Example: a 2000 kcal goal with 300 kcal burned gives 2300 / 20 - 100 = 15, so a 150
            // g protein goal becomes 172.5 g; 20 kcal burned gives exactly 1 and is left out.
            double raise = (burned + caloriesGoal) / (caloriesGoal / 100) - 100;
            if (raise > 1)
                goal = goal + goal * raise / 100;
        }
    }

    // Finite inputs can still overflow on the way (a goal near the largest
    // double raised by the burned share, a sum of huge amounts).
    goal = finiteOrZero(goal);
    double left = finiteOrZero(goal - eaten);
    // Example: 1500 eaten of a 2000 goal gives 0.75. With a goal of 0, any eaten amount shows as
    // 2, past full, and nothing eaten as 0.
    double value = finiteOrZero(goal != 0 ? eaten / goal : (eaten > 0 ? 2 : 0));
    auto shares = scaleMealFractions(mealSlotFractions(mealSlotTotals(day, type, ws), goal), value);
    return NutrientData{type, value, std::move(shares), left, eaten, percentage};
}

std::vector<double> WidgetDataStore::mealSlotTotals(const std::shared_ptr<VimoDay>& day, NutrientType type,
                                                    const WidgetSettings& ws)
{
    std::vector<double> sums(kMealSlots, 0.0);
    if (!day)
        return sums;
    for (const auto& meal : day->meals()) {
        if (!meal)
            continue;
        float amount = 0;
        switch (type) {
        case NutrientType::calories:
            amount = meal->calories().floatValue();
            break;
        case NutrientType::protein:
            amount = meal->protein().floatValue();
            break;
        case NutrientType::carbs:
            // Unlike the circle's eaten amount, slot sums follow the net-carbs setting, so they
            // can add up to more or less than eaten; scaleMealFractions absorbs the difference.
            amount = ws.isNetCarbsOn ? meal->netCarbs().floatValue() : meal->carbs().floatValue();
            break;
        case NutrientType::fat:
            amount = meal->fat().floatValue();
            break;
        }
        auto breakdown = meal->dailyBreakdown();
        int64_t slot = breakdown ? breakdown->integerValue() : 0;
        // A breakdown of 1 to 4 maps to slots 0 to 3; a missing breakdown, 0 or any other value
        // lands in the last slot.
        size_t index = slot >= 1 && slot <= 4 ? static_cast<size_t>(slot - 1) : kMealSlots - 1;
        sums[index] = finiteOrZero(sums[index] + finiteOrZero(amount));
    }
    return sums;
}

std::vector<double> WidgetDataStore::mealSlotFractions(const std::vector<double>& totals, double goal)
{
    std::vector<double> fractions;
    fractions.reserve(totals.size());
    // total / (goal / 100) / 100 equals total / goal: 500 of a 2000 goal gives 0.25. A zero goal
    // gives 0 for every slot.
    double hundredth = goal / 100;
    for (double total : totals)
        fractions.push_back(hundredth == 0 ? 0 : finiteOrZero(total / hundredth / 100));
    return fractions;
}

std::vector<double> WidgetDataStore::scaleMealFractions(const std::vector<double>& fractions, double value)
{
    double sum = 0;
    for (double fraction : fractions)
        sum += fraction;
    sum = finiteOrZero(sum);
    std::vector<double> scaled;
    scaled.reserve(fractions.size());
    for (double fraction : fractions)
        scaled.push_back(sum == 0 ? 0 : finiteOrZero(fraction / sum * value));
    return scaled;
}

}  // namespace vimo
