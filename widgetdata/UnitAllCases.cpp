/*
 * Defines the two allCases lists: each is a heap vector seeded from a constant copy of its cases
 * and handed out by reference, so a caller's edits last until the reset callback copies the
 * constant back.
 */
#include "widgetdata/UnitAllCases.h"

#include "platform/foundation/ProcessState.h"

namespace vimo {

// Never freed, so that a caller running while the process exits still finds them.
template <>
std::vector<EnergyUnit>& allCases<EnergyUnit>() {
    static const std::vector<EnergyUnit> initial{EnergyUnit::kilocalories, EnergyUnit::calories, EnergyUnit::kilojoules};
    static auto* cases = new std::vector<EnergyUnit>(initial);
    // As a static initializer this runs only on the first call, so the callback is registered once
    // per list.
    static const bool registered = platform::ProcessState::onReset([] { *cases = initial; });
    (void)registered;
    return *cases;
}

template <>
std::vector<WeightUnit>& allCases<WeightUnit>() {
    static const std::vector<WeightUnit> initial{WeightUnit::kilograms, WeightUnit::pounds, WeightUnit::stones};
    static auto* cases = new std::vector<WeightUnit>(initial);
    static const bool registered = platform::ProcessState::onReset([] { *cases = initial; });
    (void)registered;
    return *cases;
}

}  // namespace vimo
