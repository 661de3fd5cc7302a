#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vimo {

enum class NutrientType { calories, protein, carbs, fat };

// One nutrient circle: calories in the user's energy unit, the macros in grams.
struct NutrientData {
    NutrientType type = NutrientType::calories;
    // Eaten over goal; may pass 1, and is 2 when something was eaten against a goal of 0.
    double value = 0;
    // Five shares of value: meal slots 1 to 4, then every other meal.
    std::vector<double> mealsPercents = std::vector<double>(5, 0.0);
    double leftValue = 0;  // negative once over the goal
    double eatenValue = 0;
    // The macro's share of the day's energy in whole percent.
    std::optional<int64_t> percentValue = std::nullopt;

    friend bool operator==(const NutrientData&, const NutrientData&) = default;
};

}  // namespace vimo
