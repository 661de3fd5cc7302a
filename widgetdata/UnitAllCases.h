#pragma once

#include "store/UnitEnumerations.h"

#include <vector>

namespace vimo {

// The cases of a unit enumeration in ascending order, one list per process,
// made on first use. The list is writable: a caller that replaces it changes
// it for the rest of the process. Only EnergyUnit and WeightUnit have one.
//
//   for (EnergyUnit unit : allCases<EnergyUnit>()) ...
template <class Unit>
std::vector<Unit>& allCases();

template <>
std::vector<EnergyUnit>& allCases<EnergyUnit>();
template <>
std::vector<WeightUnit>& allCases<WeightUnit>();

}  // namespace vimo
