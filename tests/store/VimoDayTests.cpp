/*
 * Tests VimoDay's energy from its macros, the calorie goal derived from weight, body fat, activity
 * and goal, and the calories a day's exercises burn. Entities are created through the EntityTest
 * fixture, set through their setters and then queried. Most expectations rebuild the result with
 * the same float and fused steps the code is expected to take, so equality is exact. Each
 * precision test first asserts that its inputs tell the two roundings apart.
 */
#include "EntityTestStore.h"

#include "store/VimoDay.h"
#include "store/VimoExercise.h"
#include "store/VimoFasting.h"
#include "store/VimoMeal.h"
#include "store/VimoWeight.h"

#include "platform/foundation/SystemLog.h"

#include <cmath>

using platform::Number;
using vimo::OptionalNumber;

namespace vimo::test {
namespace {

using Lines = std::vector<std::string>;

// Energy counts 4 per gram of net carbs and protein and 9 per gram of fat, and the shares are
// percentages of it. The typical day gives 80 + 400 + 1350 = 1830, with a fat share of 150 × 9 ×
// 100 / 1830 ≈ 73.8. Absent values count as 0, and zero energy gives shares of 0.
TEST_F(EntityTest, DayEnergySharesOfTheMacros) {
    struct Case {
        const char* name;
        OptionalNumber netCarbs, protein, fat;
        double kkal, fatShare, proteinShare, carbsShare;
    } cases[] = {
        {"typical day", 20, 100, 150, 1830, 135000.0 / 1830, 40000.0 / 1830, 8000.0 / 1830},
        {"nothing eaten", 0, 0, 0, 0, 0, 0, 0},
        {"nothing recorded", std::nullopt, std::nullopt, std::nullopt, 0, 0, 0, 0},
        {"fat only", std::nullopt, std::nullopt, 10, 90, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto day = insert<VimoDay>();
        day->setCurrentNetCarbs(c.netCarbs);
        day->setCurrentProteins(c.protein);
        day->setCurrentFat(c.fat);
        EXPECT_EQ(day->getRealKKal(), c.kkal);
        EXPECT_DOUBLE_EQ(day->getFatPercentage(), c.fatShare);
        EXPECT_DOUBLE_EQ(day->getProteinPercentage(), c.proteinShare);
        EXPECT_DOUBLE_EQ(day->getCarbsPercentage(), c.carbsShare);
    }
}

TEST_F(EntityTest, DayEnergyIsSinglePrecisionWithTheFatTermFused) {
    auto day = insert<VimoDay>();
    day->setCurrentNetCarbs(20.3);
    day->setCurrentProteins(100.2);
    day->setCurrentFat(33.7);
    // The expected energy adds carbs and protein in float and multiplies by 4, then fma adds fat ×
    // 9 with a single rounding.
    float carbsAndProtein = (20.3f + 100.2f) * 4.0f;
    float fused = std::fma(33.7f, 9.0f, carbsAndProtein);
    // volatile makes the fat product round to float on its own, which gives the unfused sum to
    // compare against.
    volatile float fatEnergy = 33.7f * 9.0f;
    ASSERT_NE(fused, fatEnergy + carbsAndProtein);  // the case tells fused from unfused apart
    EXPECT_EQ(day->getRealKKal(), static_cast<double>(fused));
    // Each share is its grams times 900 or 400 in float, widened and then divided by the fused
    // energy in double.
    EXPECT_EQ(day->getFatPercentage(), static_cast<double>(33.7f * 900.0f) / fused);
    EXPECT_EQ(day->getProteinPercentage(), static_cast<double>(100.2f * 400.0f) / fused);
    EXPECT_EQ(day->getCarbsPercentage(), static_cast<double>(20.3f * 400.0f) / fused);
}

TEST(VimoDayCaloriesGoal, ActivityAndGoalFactors) {
    // Katch–McArdle for 80 kg at 20 % body fat: lean mass 64 kg.
    const double resting = std::fma(64.0, 21.6, 370.0);
    // Resting energy is 370 + 21.6 × 64 = 1752.4, and the 10 % allowance brings it to 1927.64.
    // Activity 3 and goal 2 multiply that by 1.5 and 1, giving the 2891.46 checked at the end.
    const double withAllowance = resting + resting * 0.1;
    // Activities 1 to 5 give 1.15, 1.3, 1.5, 1.7 and 2.0 as widened floats, and any other non-zero
    // level gives 1.15. Goal 2 gives 1, goal 3 gives 1.12, and other non-zero goals give 0.78. A
    // zero activity or goal sets its factor to 0 and logs one error line.
    struct Case {
        int64_t activity, goal;
        double activityFactor, goalFactor;
        Lines log;
    } cases[] = {
        {1, 2, 1.149999976158142, 1.0, {}},
        {2, 2, 1.2999999523162842, 1.0, {}},
        {3, 2, 1.5, 1.0, {}},
        {4, 2, 1.7000000476837158, 1.0, {}},
        {5, 2, 2.0, 1.0, {}},
        {6, 2, 1.149999976158142, 1.0, {}},
        {7, 2, 1.149999976158142, 1.0, {}},
        {-1, 2, 1.149999976158142, 1.0, {}},
        {3, 1, 1.5, 0.78, {}},
        {3, 3, 1.5, 1.1200000047683716, {}},
        {3, 4, 1.5, 0.78, {}},
        {3, -2, 1.5, 0.78, {}},
        {0, 2, 0, 1.0, {"VimoActivityLevelUnknown - ERROR"}},
        {3, 0, 1.5, 0, {"VimoGoalUnknown - ERROR"}},
        {0, 0, 0, 0, {"VimoActivityLevelUnknown - ERROR", "VimoGoalUnknown - ERROR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("activity " + std::to_string(c.activity) + ", goal " + std::to_string(c.goal));
        // Collects the log lines written during the call, so known levels must log nothing.
        platform::ScopedLogCapture log;
        Number figure = VimoDay::calculateCaloriesGoalFromWeightInKg(80, 20, c.activity, c.goal);
        EXPECT_EQ(figure.doubleValue(), withAllowance * c.activityFactor * c.goalFactor);
        EXPECT_EQ(log.lines(), c.log);
    }
    EXPECT_DOUBLE_EQ(VimoDay::calculateCaloriesGoalFromWeightInKg(80, 20, 3, 2).doubleValue(), 2891.46);
}

TEST(VimoDayCaloriesGoal, LeanMassIsSinglePrecisionAndRestingEnergyFused) {
    struct Case {
        double weight, bodyFat;
    } cases[] = {{80.3, 0}, {80.3, 17.1}, {61.7, 25.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        // Lean mass is computed in float as weight × (100 − body fat) / 100, then widened for the
        // fused resting energy. Activity 5 doubles the figure.
        float lean = static_cast<float>(c.weight) * (100.0f - static_cast<float>(c.bodyFat)) / 100.0f;
        double resting = std::fma(static_cast<double>(lean), 21.6, 370.0);
        EXPECT_EQ(VimoDay::calculateCaloriesGoalFromWeightInKg(c.weight, c.bodyFat, 5, 2).doubleValue(),
                  (resting + resting * 0.1) * 2.0);
    }
    // 80.3 kg without body fat: the fused and the unfused resting energy differ.
    volatile double product = static_cast<double>(80.3f) * 21.6;
    ASSERT_NE(std::fma(static_cast<double>(80.3f), 21.6, 370.0), product + 370.0);
    // Absent numbers count as 0: the resting energy is 370.
    EXPECT_DOUBLE_EQ(VimoDay::calculateCaloriesGoalFromWeightInKg(std::nullopt, std::nullopt, 5, 2).doubleValue(),
                     (370.0 + 37.0) * 2.0);
}

// burnedByWholeDay repeats the float steps goal × met / 1440 × minutes. With met 1 over 1440
// minutes, it returns the daily figure after float rounding.
class BurnedCaloriesTest : public EntityTest {
protected:
    // An exercise that burns the whole daily figure: met 1 over 1440 minutes.
    std::shared_ptr<VimoExercise> wholeDayExercise(const std::shared_ptr<VimoDay>& day) {
        auto exercise = insert<VimoExercise>();
        exercise->setMet(1);
        auto session = insert<VimoExerciseSession>();
        session->setTime(1440);
        exercise->setSession(session);
        day->addExercisesObject(exercise);
        return exercise;
    }
    std::shared_ptr<VimoExercise> customExercise(const std::shared_ptr<VimoDay>& day, double kcal) {
        auto exercise = insert<VimoExercise>();
        exercise->setCustomExercise(true);
        auto session = insert<VimoExerciseSession>();
        session->setCustomKcalValue(kcal);
        exercise->setSession(session);
        day->addExercisesObject(exercise);
        return exercise;
    }
    // What wholeDayExercise burns for a weight, at body fat 20, activity 3, goal 2.
    static float burnedByWholeDay(OptionalNumber weight) {
        float figure = VimoDay::calculateCaloriesGoalFromWeightInKg(weight, 20, 3, 2).floatValue();
        return figure * 1.0f / 1440.0f * 1440.0f;
    }
};

// A weight record wins over the 60 kg fallback even when it holds no kg. That counts as 0 kg,
// leaving a resting energy of 370.
TEST_F(BurnedCaloriesTest, WeightComesFromTheDayRecordElseTheFallback) {
    struct Case {
        const char* name;
        bool withRecord;
        OptionalNumber recordKg;
        float expected;
    } cases[] = {
        {"no weight record", false, std::nullopt, burnedByWholeDay(60)},
        {"weight record", true, 80, burnedByWholeDay(80)},
        {"weight record without kg", true, std::nullopt, burnedByWholeDay(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto day = insert<VimoDay>();
        wholeDayExercise(day);
        if (c.withRecord) {
            auto weight = insert<VimoWeight>();
            weight->setKg(c.recordKg);
            day->setWeight(weight);
        }
        auto burned = day->getBurnedCaloriesWithFallbackWeight(60, 20, 3, 2);
        EXPECT_EQ(burned.doubleValue(), static_cast<double>(c.expected));
    }
}

TEST_F(BurnedCaloriesTest, SumsEveryExercise) {
    auto day = insert<VimoDay>();
    // A day without exercises burns 0.
    EXPECT_EQ(day->getBurnedCaloriesWithFallbackWeight(60, 20, 3, 2), Number(0));
    wholeDayExercise(day);
    customExercise(day, 100.1);
    auto burned = day->getBurnedCaloriesWithFallbackWeight(60, 20, 3, 2);
    float sum = burnedByWholeDay(60) + 100.1f;  // two terms: the same sum in either set order
    EXPECT_EQ(burned.doubleValue(), static_cast<double>(sum));
}

// Activity 0 makes the daily figure 0, so the whole-day exercise burns nothing and only the custom
// 250 remains. The call logs exactly one error line.
TEST_F(BurnedCaloriesTest, UnknownActivityLeavesOnlyCustomExercises) {
    auto day = insert<VimoDay>();
    wholeDayExercise(day);
    customExercise(day, 250);
    platform::ScopedLogCapture log;
    EXPECT_EQ(day->getBurnedCaloriesWithFallbackWeight(60, 20, 0, 2), Number(250));
    EXPECT_EQ(log.lines(), Lines{"VimoActivityLevelUnknown - ERROR"});
}

TEST(VimoEntityFetchRequests, NameTheirEntities) {
    EXPECT_EQ(VimoDay::fetchRequest().entityName, "VimoDay");
    EXPECT_EQ(VimoMeal::fetchRequest().entityName, "VimoMeal");
    EXPECT_EQ(VimoFasting::fetchRequest().entityName, "VimoFasting");
}

}  // namespace
}  // namespace vimo::test
