#pragma once

#include "widgetdata/HostAppURL.h"

#include "platform/foundation/Url.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vimo {

// One row of the food widget's lists.
struct WidgetFood {
    std::string name;
    std::string info;
    bool isOverGoal = false;
    bool isRecipe = false;
    bool isMyRecipe = false;
    // The deep link that adds the item to today's diary.
    platform::Url addingURL = hostAppURL("://widget/search/open");

    friend bool operator==(const WidgetFood&, const WidgetFood&) = default;
};

// Why a keyed row could not be read back.
class WidgetFoodDecodingError : public std::runtime_error {
public:
    enum class Kind { keyNotFound, typeMismatch, dataCorrupted };

    WidgetFoodDecodingError(Kind kind, std::string key, const std::string& message)
        : std::runtime_error(message), kind_(kind), key_(std::move(key))
    {
    }

    Kind kind() const { return kind_; }
    // The key that failed; empty when the whole value is no keyed container.
    const std::string& key() const { return key_; }

private:
    Kind kind_;
    std::string key_;
};

// The keyed form: an object with exactly "name", "info", "isOverGoal",
// "isRecipe", "isMyRecipe" and "addingURL" in this order, the link as its
// absolute text.
nlohmann::ordered_json encode(const WidgetFood& food);
// Needs all six keys with their types (other keys are ignored); throws
// WidgetFoodDecodingError otherwise, without falling back to any default.
WidgetFood decodeWidgetFood(const nlohmann::json& json);
WidgetFood decodeWidgetFood(const nlohmann::ordered_json& json);

// nlohmann/json's customisation points, for rows inside larger documents.
void to_json(nlohmann::json& json, const WidgetFood& food);
void to_json(nlohmann::ordered_json& json, const WidgetFood& food);
void from_json(const nlohmann::json& json, WidgetFood& food);
void from_json(const nlohmann::ordered_json& json, WidgetFood& food);

// The food widget's payload.
struct FoodWidgetData {
    std::vector<WidgetFood> recentFoods;
    std::vector<WidgetFood> favoriteFoods;
    std::optional<std::string> emojiPlaceholder;

    friend bool operator==(const FoodWidgetData&, const FoodWidgetData&) = default;
};

}  // namespace vimo

template <>
struct std::hash<vimo::WidgetFood> {
    std::size_t operator()(const vimo::WidgetFood& food) const noexcept;
};
