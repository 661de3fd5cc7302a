/*
 * Checks three unit enumerations at their edges. The disliked-food type is built only from raw
 * values 0 to 5. Each unit type's list of cases starts with its three cases and can be replaced
 * without touching another type's list. The energy unit's short name is localized for its three
 * cases and empty for any other raw value.
 */
#include "widgetdata/DislikedFoodType.h"
#include "widgetdata/EnergyUnitShortName.h"
#include "widgetdata/UnitAllCases.h"

#include "tests/support/TestBundle.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vimo::test {
namespace {

TEST(DislikedFoodType, FromRawValueOnlyForItsCases) {
    struct Case {
        int64_t raw;
        std::optional<DislikedFoodType> expected;
    };
    // 6 is one past the last case, and -1 and the two int64 extremes check that out-of-range
    // values give no value at all.
    const Case cases[] = {
        {0, DislikedFoodType::none}, {1, DislikedFoodType::meat},  {2, DislikedFoodType::fish},
        {3, DislikedFoodType::chicken}, {4, DislikedFoodType::dairy}, {5, DislikedFoodType::egg},
        {6, std::nullopt}, {-1, std::nullopt}, {INT64_MIN, std::nullopt}, {INT64_MAX, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(dislikedFoodTypeFromRawValue(c.raw), c.expected);
    }
}

TEST(UnitAllCases, AscendingAndReplaceableForTheProcess) {
    EXPECT_EQ(allCases<EnergyUnit>(),
              (std::vector<EnergyUnit>{EnergyUnit::kilocalories, EnergyUnit::calories, EnergyUnit::kilojoules}));
    EXPECT_EQ(allCases<WeightUnit>(),
              (std::vector<WeightUnit>{WeightUnit::kilograms, WeightUnit::pounds, WeightUnit::stones}));

    // Assigning through the returned reference replaces the energy list itself, while the weight
    // list keeps its three cases.
    allCases<EnergyUnit>() = {EnergyUnit::kilojoules};
    EXPECT_EQ(allCases<EnergyUnit>(), std::vector<EnergyUnit>{EnergyUnit::kilojoules});
    EXPECT_EQ(allCases<WeightUnit>().size(), 3u);
}

TEST(EnergyUnitShortName, LocalizedForTheCasesEmptyOtherwise) {
    TestAppGroups groups;
    TestBundle bundle;
    // Russian texts differ from their keys, so a missed lookup shows.
    groups.writeUserDefaults({{"user_language_code", "ru"}});
    struct Case {
        int64_t unit;
        std::string expected;
    };
    const Case cases[] = {
        {0, "ккал"}, {1, "кал"}, {2, "кДж"}, {5, ""}, {-1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // 5 and -1 are cast to EnergyUnit though no case has them, and must give an empty name.
        EXPECT_EQ(shortName(static_cast<EnergyUnit>(c.unit)), c.expected);
    }
}

}  // namespace
}  // namespace vimo::test
