#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// The circle the one-circle widget shows. The raw values are the identifiers
// of the configuration's options; the order is not NutrientType's.
enum class OneCircleState { calories, carbs, protein, fat, water, fasting };

// "calories" … "fasting".
std::string rawValue(OneCircleState state);

// The state of exactly that raw value; none for any other text ("Fasting").
std::optional<OneCircleState> makeOneCircleState(std::string_view rawValue);

}  // namespace vimo
