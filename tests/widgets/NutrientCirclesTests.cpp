/*
 * Tests the helpers that turn an optional four-circles record into a nutrient ring, its big texts,
 * and the water progress fraction. Each test runs a table of named cases through one helper, and
 * SCOPED_TRACE names the failing case. Records come from the fixture's recordAt, given the eaten
 * fraction of the goal. Missing data is passed as an empty optional.
 */
#include "widgets/common/NutrientCircles.h"
#include "widgets/common/SystemColors.h"
#include "widgets/common/WaterProgress.h"
#include "widgets/common/WidgetColors.h"

#include "tests/widgets/CircleWidgetsFixture.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Color;

class NutrientCircles : public CircleWidgetTest {};

TEST_F(NutrientCircles, RingColoursFollowTheNutrient) {
    const struct {
        NutrientType type;
        const char* color;
    } cases[] = {{NutrientType::calories, "CaloriesWidget"},
                 {NutrientType::carbs, "CarbsWidget"},
                 {NutrientType::protein, "ProteinWidget"},
                 {NutrientType::fat, "FatWidget"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        // The colour is looked up by name and must not be clear, so a missing asset cannot make
        // both sides of the comparisons below equal by accident.
        const Color color = widgetColor(c.color);
        ASSERT_NE(color, Color::clear());
        // Each nutrient is checked both with a record and with no data, because the ring's colours
        // must not depend on data being present.
        for (const std::optional<FourCirclesWidgetData>& data : {std::optional(recordAt(0.5)), std::optional<FourCirclesWidgetData>()}) {
            Circle ring = nutrientRing(data, c.type);
            EXPECT_EQ(ring.segmentCircleColor, color);
            // The track is the nutrient colour at 20% opacity, and the part past the goal is drawn
            // in the system red.
            EXPECT_EQ(ring.backCircleColor, platform::view::opacity(color, 0.2));
            EXPECT_EQ(ring.overloadCircleColor, systemRed());
            EXPECT_EQ(ring.backSegmentColor, Color::clear());
            // The gap between segments is 0.017453292519943295 radians, which is π/180, one
            // degree.
            EXPECT_DOUBLE_EQ(ring.segmentOffset.radians(), 0.017453292519943295);
        }
    }
}

TEST_F(NutrientCircles, RingSegmentsAndOverload) {
    struct Case {
        const char* name;
        std::optional<double> value;  // none: no data
        bool breakdown;
        std::vector<CircleSegment> segments;
        double overload;
    };
    // Without breakdown the eaten fraction becomes one segment, even past a full turn: 1.25 gives
    // the segment 0 to 1.25 and an overload of 1.25 − 1 = 0.25. With breakdown, the meal shares
    // set below give 0 to 0.2 and 0.2 to 0.55 instead.
    const Case cases[] = {
        {"no data: only the track", std::nullopt, true, {}, 0},
        {"half the goal", 0.5, false, {{0, 0, 0.5}}, 0},
        {"exactly the goal", 1, false, {{0, 0, 1}}, 0},
        {"past the goal: one segment past a turn, and the overload", 1.25, false, {{0, 0, 1.25}}, 0.25},
        {"breakdown by meals", 0.55, true, {{0, 0, 0.2}, {1, 0.2, 0.55}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<FourCirclesWidgetData> data;
        if (c.value) {
            data = recordAt(*c.value);
            data->settings.isMealBreakdownOn = c.breakdown;
            // The meal shares are set in every case with data, but the expectations show they
            // shape the ring only when the breakdown is on.
            data->carbsData.mealsPercents = {0, 0.2, 0, 0.35, 0};
        }
        Circle ring = nutrientRing(data, NutrientType::carbs);
        EXPECT_EQ(ring.segments, c.segments);
        EXPECT_DOUBLE_EQ(ring.overloadPct, c.overload);
    }
}

TEST_F(NutrientCircles, BigTexts) {
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        NutrientType type;
        CircleSize::big expected;
    };
    // Net carbs and kilojoules change only the title and the caption, not the amounts.
    FourCirclesWidgetData netCarbsInKilojoules = recordAt(0.5);
    netCarbsInKilojoules.settings.isNetCarbsOn = true;
    netCarbsInKilojoules.settings.energyUnit = EnergyUnit::kilojoules;
    FourCirclesWidgetData noShare = recordAt(0.5);
    // Clearing the fat's share shows it as 0 but keeps the caption.
    noShare.fatData.percentValue.reset();
    // At half the goal, carbs read 20 g eaten and 20 g left. At exactly the goal, left is 0 g and
    // still labelled left. At 1.25, the left amount is the magnitude 10 g labelled over. Calories
    // get a share of 0 and no caption.
    const Case cases[] = {
        {"no data", std::nullopt, NutrientType::carbs, {"", "", "", "eatenLowercased", "left", 0, ""}},
        {"carbs", recordAt(0.5), NutrientType::carbs, {"carbs", "20 g", "20 g", "eatenLowercased", "left", 25, "% ofCalories"}},
        {"exactly the goal is not over", recordAt(1), NutrientType::protein,
         {"protein", "40 g", "0 g", "eatenLowercased", "left", 25, "% ofCalories"}},
        {"past the goal: the magnitude, and over", recordAt(1.25), NutrientType::fat,
         {"fat", "50 g", "10 g", "eatenLowercased", "over", 25, "% ofCalories"}},
        {"calories: no share of energy", recordAt(0.5), NutrientType::calories,
         {"calories", "1000 kcal", "1000 kcal", "eatenLowercased", "left", 0, ""}},
        {"net carbs in kJ", netCarbsInKilojoules, NutrientType::carbs,
         {"nCarbsCircle", "20 g", "20 g", "eatenLowercased", "left", 25, "% ofEnergy"}},
        {"no share known", noShare, NutrientType::fat, {"fat", "20 g", "20 g", "eatenLowercased", "left", 0, "% ofCalories"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bigNutrientTexts(c.data, c.type), c.expected);
    }
}

TEST_F(NutrientCircles, WaterProgressIsCappedAtTheGoal) {
    struct Case {
        const char* name;
        std::optional<WaterData> water;
        double expected;
    };
    // Progress is drunk over goal. Left 1500 of 2000 means 500 drunk, so 0.25. Left −1000 means
    // 3000 drunk, 1.5, which is capped to 1. A goal of 0 gives 0 rather than a division by zero.
    const Case cases[] = {
        {"no water record", std::nullopt, 0},
        {"a quarter drunk", WaterData{.left = 1500, .goal = 2000}, 0.25},
        {"half as much again", WaterData{.left = -1000, .goal = 2000}, 1},
        {"goal 0", WaterData{.left = -300, .goal = 0}, 0},
    };
    // Passing no record at all also gives 0, beside the table's case of a record that holds no
    // water data.
    EXPECT_EQ(waterProgress(std::nullopt), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(waterProgress(waterRecord(WaterUnit::milliliters, c.water)), c.expected);
    }
}

}  // namespace
}  // namespace vimo::test
