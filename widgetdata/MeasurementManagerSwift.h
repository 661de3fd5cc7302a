#pragma once

#include "store/UnitEnumerations.h"

#include <string>

namespace vimo {

// The unit words of a water amount, from the "Measurement" table in the
// user's language, in the form the amount asks for ("ml", "cups"); the number
// itself is written by the caller. An amount within 0.1 of a whole number of
// ounces or cups counts as that whole number. A unit outside ml, oz and cup
// gives "".
class MeasurementManagerSwift {
public:
    static std::string shortWaterAmountText(WaterUnit unit, double amount);
    static std::string waterAmountText(WaterUnit unit, double amount);
};

}  // namespace vimo
