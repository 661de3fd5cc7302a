#include "widgetdata/UnitAllCases.h"

namespace vimo {

// Never freed, so that a caller running while the process exits still finds them.
template <>
std::vector<EnergyUnit>& allCases<EnergyUnit>() {
    static auto* cases = new std::vector<EnergyUnit>{EnergyUnit::kilocalories, EnergyUnit::calories, EnergyUnit::kilojoules};
    return *cases;
}

template <>
std::vector<WeightUnit>& allCases<WeightUnit>() {
    static auto* cases = new std::vector<WeightUnit>{WeightUnit::kilograms, WeightUnit::pounds, WeightUnit::stones};
    return *cases;
}

}  // namespace vimo
