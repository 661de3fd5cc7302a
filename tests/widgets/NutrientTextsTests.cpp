/*
 * Checks that the nutrient title and the percent-of-energy caption follow the energy unit and the
 * net-carbs switch in the settings, and that both texts are empty when there is no record.
 */
#include "widgets/common/NutrientTexts.h"

#include "tests/widgets/WidgetTextsFixture.h"

namespace vimo::test {
namespace {

using NutrientTexts = WidgetTextsTest;

TEST_F(NutrientTexts, KeysFollowTheEnergyUnitAndNetCarbsMode) {
    struct Case {
        EnergyUnit energyUnit;
        bool isNetCarbsOn;
        NutrientType type;
        const char* title;
        const char* caption;
    };
    // Kilojoules rename calories to energy and switch the caption to % ofEnergy, while both
    // calorie units keep % ofCalories. Calories never get a caption, and net-carbs mode renames
    // only carbs. An out-of-range unit such as 7 falls back to the calories title.
    const Case cases[] = {
        {EnergyUnit::kilocalories, false, NutrientType::calories, "calories", ""},
        {EnergyUnit::calories, false, NutrientType::calories, "calories", ""},
        {EnergyUnit::kilojoules, false, NutrientType::calories, "energy", ""},
        {EnergyUnit::kilojoules, false, NutrientType::protein, "protein", "% ofEnergy"},
        {EnergyUnit::calories, false, NutrientType::fat, "fat", "% ofCalories"},
        {EnergyUnit::kilocalories, false, NutrientType::carbs, "carbs", "% ofCalories"},
        {EnergyUnit::kilocalories, true, NutrientType::carbs, "nCarbsCircle", "% ofCalories"},
        {EnergyUnit::kilojoules, true, NutrientType::carbs, "nCarbsCircle", "% ofEnergy"},
        {static_cast<EnergyUnit>(7), false, NutrientType::calories, "calories", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FourCirclesWidgetData data;
        data.settings.energyUnit = c.energyUnit;
        data.settings.isNetCarbsOn = c.isNetCarbsOn;
        EXPECT_EQ(nutrientTitle(data, c.type), c.title);
        EXPECT_EQ(percentOfEnergyText(data, c.type), c.caption);
    }
}

TEST_F(NutrientTexts, EmptyWithoutData) {
    // All four nutrient types are covered so that no type produces text without a record.
    for (NutrientType type : {NutrientType::calories, NutrientType::protein, NutrientType::carbs, NutrientType::fat}) {
        EXPECT_EQ(nutrientTitle(std::nullopt, type), "");
        EXPECT_EQ(percentOfEnergyText(std::nullopt, type), "");
    }
}

}  // namespace
}  // namespace vimo::test
