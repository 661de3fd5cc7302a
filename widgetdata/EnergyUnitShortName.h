#pragma once

#include "store/UnitEnumerations.h"

#include <string>

namespace vimo {

// The unit text of an energy unit in the user's language: "kcal", "cal" or
// "kJ" in English; the empty text for a value that names no unit. Kept out of
// Sundrel, which shows no energy.
std::string shortName(EnergyUnit unit);

}  // namespace vimo
