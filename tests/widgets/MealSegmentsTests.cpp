/*
 * Checks that mealSegments turns a nutrient's per-meal shares into circle segments laid end to
 * end. Each segment starts where the previous one ended, zero shares are skipped without using up
 * an id, and totals above one are not capped.
 */
#include "widgets/common/MealSegments.h"

#include <gtest/gtest.h>

namespace {

using vimo::CircleSegment;

TEST(MealSegments, LaysTheNonEmptySharesEndToEndWithConsecutiveIds) {
    struct Case {
        const char* name;
        std::vector<double> shares;
        std::vector<CircleSegment> expected;
    };
    // For {0, 0.2, 0, 0.35, 0}, only the second and fourth shares give segments, with ids 0 and 1;
    // the second segment ends at 0.2 + 0.35 = 0.55.
    const Case cases[] = {
        {"empty shares take no id", {0, 0.2, 0, 0.35, 0}, {{0, 0, 0.2}, {1, 0.2, 0.2 + 0.35}}},
        {"nothing eaten", {0, 0, 0, 0, 0}, {}},
        {"no shares", {}, {}},
        {"over the goal runs past a turn",
         {0.5, 0.25, 0.25, 0.25, 0.25},
         {{0, 0, 0.5}, {1, 0.5, 0.75}, {2, 0.75, 1}, {3, 1, 1.25}, {4, 1.25, 1.5}}},
        {"a single meal", {0, 0, 0.6, 0, 0}, {{0, 0, 0.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vimo::NutrientData nutrient{.type = vimo::NutrientType::carbs, .mealsPercents = c.shares};
        EXPECT_EQ(vimo::mealSegments(nutrient), c.expected);
    }
}

}  // namespace
