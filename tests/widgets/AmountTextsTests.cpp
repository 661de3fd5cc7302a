/*
 * Checks the Russian amount texts used by widgets. roundedAmountText gives the rounded magnitude,
 * with a gram suffix for macros and none for calories. amountWithUnitText adds a spaced unit taken
 * from the settings' energy unit, or grams for other nutrients.
 */
#include "widgets/common/AmountTexts.h"

#include "tests/widgets/WidgetTextsFixture.h"

namespace vimo::test {
namespace {

// Russian, so that every unit word is visibly looked up.
class AmountTexts : public ShippedTextsTest {
protected:
    AmountTexts() { useLanguage("ru"); }
};

TEST_F(AmountTexts, RoundedAmountIsTheWholeMagnitudeWithGramsForMacros) {
    struct Case {
        double value;
        NutrientType type;
        const char* expected;
    };
    // Signs are dropped before rounding, so -12.4 gives 12 and -0.4 gives 0.
    const Case cases[] = {
        {-12.4, NutrientType::protein, "12г"},
        {1850.6, NutrientType::calories, "1851"},
        {2.5, NutrientType::fat, "2г"},  // halves go to the even neighbour
        {3.5, NutrientType::carbs, "4г"},
        {-0.4, NutrientType::carbs, "0г"},
        {0, NutrientType::calories, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundedAmountText(c.value, c.type), c.expected);
    }
}

TEST_F(AmountTexts, AmountWithUnitNamesTheEnergyUnitOrGrams) {
    struct Case {
        int64_t energyUnit;
        NutrientType type;
        double value;
        const char* expected;
    };
    // The same halves rule holds here: 300.5 gives 300 and -12.5 gives 12. Non-calorie nutrients
    // use grams whatever the energy unit.
    const Case cases[] = {
        {0, NutrientType::calories, -1850.6, "1851 ккал"},
        {1, NutrientType::calories, 1850.6, "1851 кал"},
        {2, NutrientType::calories, 300.5, "300 кДж"},
        {7, NutrientType::calories, 10, "10 ккал"},  // an unknown unit reads as kcal
        {2, NutrientType::protein, -12.5, "12 г"},
        {0, NutrientType::fat, 99.7, "100 г"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energyUnit) + " " + std::to_string(c.value));
        WidgetSettings settings;
        // Cast from a plain integer so that a value outside the enum, 7, can be tried.
        settings.energyUnit = static_cast<EnergyUnit>(c.energyUnit);
        EXPECT_EQ(amountWithUnitText(settings, c.type, c.value), c.expected);
    }
}

}  // namespace
}  // namespace vimo::test
