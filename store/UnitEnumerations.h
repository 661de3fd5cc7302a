#pragma once

#include <cstdint>

namespace vimo {

// The unit and profile choices that the host app stores as plain integers.
// Values outside the cases are kept as they come (a settings file may hold 7
// for an energy unit), so code that reads one stores the integer and compares
// with the cases rather than switching exhaustively.

enum class EnergyUnit : int64_t {
    kilocalories = 0,
    calories = 1,  // counted like kilocalories, shown as "cal"
    kilojoules = 2,
};

enum class WeightUnit : int64_t {
    kilograms = 0,
    pounds = 1,
    stones = 2,
};

enum class WaterUnit : int64_t {
    milliliters = 0,
    ounces = 1,
    cups = 2,
};

enum class TallUnit : int64_t {
    centimeters = 0,
    feetAndInches = 1,
};

enum class Gender : int64_t {
    male = 0,
    female = 1,
    notSet = 2,
};

enum class ActivityLevel : int64_t {
    notSet = 0,
    sedentary = 1,
    lightlyActive = 2,
    moderatelyActive = 3,
    veryActive = 4,
    extraActive = 5,
};

enum class WeightGoal : int64_t {
    notSet = 0,
    loseWeight = 1,
    maintainWeight = 2,
    gainWeight = 3,
};

enum class WaterIntakeLevel : int64_t {
    normal = 0,
    increased = 1,
    high = 2,
};

enum class SleepType : int64_t {
    normal = 0,
    little = 1,
    much = 2,
};

}  // namespace vimo
