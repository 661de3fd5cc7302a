#pragma once

#include <cstdint>
#include <optional>

namespace vimo {

// A kind of food the user does not eat; the host app stores the raw values in
// the settings file's "dislikedFoods" array.
enum class DislikedFoodType : int64_t {
    none = 0,
    meat = 1,
    fish = 2,
    chicken = 3,
    dairy = 4,
    egg = 5,
};

// None for every value that names no case, negative ones included.
constexpr std::optional<DislikedFoodType> dislikedFoodTypeFromRawValue(int64_t rawValue) {
    if (rawValue < static_cast<int64_t>(DislikedFoodType::none) || rawValue > static_cast<int64_t>(DislikedFoodType::egg)) {
        return std::nullopt;
    }
    return static_cast<DislikedFoodType>(rawValue);
}

constexpr int64_t rawValue(DislikedFoodType type) { return static_cast<int64_t>(type); }

}  // namespace vimo
