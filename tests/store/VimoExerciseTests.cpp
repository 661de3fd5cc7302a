/*
 * Tests VimoExercise::kcalValueForCaloriesGoal across exercise kinds and units, building each
 * exercise and its optional session from a table of cases. Fields a case leaves out take the
 * struct's defaults: a daily figure of 2000, a custom session value of 250 and a session present.
 * Expected values repeat each branch's float and double steps, so they are compared exactly.
 */
#include "EntityTestStore.h"

#include "store/VimoExercise.h"

#include <cmath>

using platform::Number;
using vimo::OptionalNumber;

namespace vimo::test {
namespace {

TEST_F(EntityTest, ExerciseEnergyByKindAndUnit) {
    // Custom exercises, exercises flagged fromHK or fromFitbit, and any exercise without a daily
    // figure return the session's own value. They return none when that value or the session is
    // missing.
    struct Case {
        const char* name;
        bool custom = false, fromHK = false, fromFitbit = false, withSession = true;
        OptionalNumber caloriesGoal = 2000;
        OptionalNumber unitEnum, unitValue, time, coeff, met, subUnit;
        OptionalNumber customKcal = 250;
        OptionalNumber expected;
    } cases[] = {
        {.name = "custom", .custom = true, .unitEnum = 2, .unitValue = 3, .time = 30, .coeff = 2.5, .expected = 250},
        {.name = "from health store", .fromHK = true, .time = 45, .met = 8, .expected = 250},
        {.name = "from Fitbit", .fromFitbit = true, .time = 45, .met = 8, .expected = 250},
        {.name = "no daily figure", .caloriesGoal = std::nullopt, .time = 45, .met = 8, .expected = 250},
        {.name = "custom without own value", .custom = true, .customKcal = std::nullopt, .expected = std::nullopt},
        {.name = "custom without session", .custom = true, .withSession = false, .expected = std::nullopt},
        {.name = "amount", .unitEnum = 2, .unitValue = 3, .time = 30, .coeff = 2.5,
         .expected = 3.0f * 2.5f * 2000.0f / 1440.0f * 30.0f},
        {.name = "amount, single precision", .unitEnum = 2, .unitValue = 3.3, .time = 17.3, .coeff = 1.3,
         .expected = 3.3f * 1.3f * 2000.0f / 1440.0f * 17.3f},
        {.name = "speed in km", .caloriesGoal = 1440, .unitEnum = 1, .unitValue = 10, .time = 60, .coeff = 1,
         .expected = 600.0f},
        {.name = "speed in miles", .caloriesGoal = 1440, .unitEnum = 1, .unitValue = 10, .time = 60, .coeff = 1,
         .subUnit = 1,
         .expected = static_cast<float>(
             static_cast<double>(static_cast<float>(static_cast<double>(10.0f / 60.0f * 60.0f) / 1.60934) * 1.0f) *
             1440.0 / 1440.0 * 60.0)},
        {.name = "speed, odd values", .caloriesGoal = 2137.5, .unitEnum = 1, .unitValue = 7.3, .time = 41, .coeff = 2.1,
         .subUnit = 1,
         .expected = static_cast<float>(
             static_cast<double>(static_cast<float>(static_cast<double>(7.3f / 41.0f * 60.0f) / 1.60934) * 2.1f) *
             2137.5 / 1440.0 * 41.0)},
        // No duration, no speed: nothing was burned, as under the other units.
        {.name = "speed without duration", .unitEnum = 1, .unitValue = 10, .time = 0, .coeff = 1, .subUnit = 1,
         .expected = 0.0f},
        {.name = "speed without session", .withSession = false, .unitEnum = 1, .coeff = 1, .expected = 0.0f},
        {.name = "by duration", .unitEnum = 3, .time = 45, .met = 8, .expected = 2000.0f * 8.0f / 1440.0f * 45.0f},
        {.name = "by duration, unit absent", .time = 45.5, .met = 7.7,
         .expected = 2000.0f * 7.7f / 1440.0f * 45.5f},
        {.name = "by duration without session", .withSession = false, .met = 8, .expected = 0.0f},
    };
    // Unit 2 computes amount × coefficient × figure / 1440 × minutes, for example 3 × 2.5 × 2000 /
    // 1440 × 30 = 312.5. Unit 1 turns the amount over the minutes into an hourly speed, divides it
    // by 1.60934 when the sub-unit is 1, and multiplies by the coefficient; 10 in 60 minutes at a
    // figure of 1440 gives 600. Unit 3, or no unit, uses met in place of the amount. Without a
    // session or minutes, these units give 0 rather than NaN.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto exercise = insert<VimoExercise>();
        exercise->setCustomExercise(c.custom);
        exercise->setFromHK(c.fromHK);
        exercise->setFromFitbit(c.fromFitbit);
        exercise->setUnitEnum(c.unitEnum);
        exercise->setCoeff(c.coeff);
        exercise->setMet(c.met);
        if (c.withSession) {
            auto session = insert<VimoExerciseSession>();
            session->setUnitValue(c.unitValue);
            session->setTime(c.time);
            session->setChoosenSubUnitEnum(c.subUnit);
            session->setCustomKcalValue(c.customKcal);
            exercise->setSession(session);
        }
        auto energy = exercise->kcalValueForCaloriesGoal(c.caloriesGoal);
        // ASSERT ends the case when presence differs, so the dereference below runs only when both
        // hold a value.
        ASSERT_EQ(energy.has_value(), c.expected.has_value());
        if (energy) {
            EXPECT_FALSE(std::isnan(energy->doubleValue()));
            EXPECT_EQ(energy->doubleValue(), c.expected->doubleValue());
        }
    }
}

// A speed of 10 per hour divided by 1.60934 is about 6.2137. Multiplied by 1440 / 1440 and by 60
// minutes, it gives about 372.8.
TEST_F(EntityTest, ExerciseSpeedInMilesMatchesTheWorkedExample) {
    auto exercise = insert<VimoExercise>();
    exercise->setUnitEnum(1);
    exercise->setCoeff(1);
    auto session = insert<VimoExerciseSession>();
    session->setUnitValue(10);
    session->setTime(60);
    session->setChoosenSubUnitEnum(1);
    exercise->setSession(session);
    EXPECT_NEAR(exercise->kcalValueForCaloriesGoal(1440)->doubleValue(), 372.8, 0.05);
}

}  // namespace
}  // namespace vimo::test
