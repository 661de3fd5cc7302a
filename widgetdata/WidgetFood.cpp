/*
 * Converts WidgetFood rows to and from their six-key JSON object, for both nlohmann::json and
 * nlohmann::ordered_json. encode writes the keys in a fixed order. decode checks for an object,
 * then reads the keys one by one through member, textMember and boolMember, each of which throws a
 * WidgetFoodDecodingError naming the key and the Kind of failure. The to_json and from_json hooks
 * route through these, and the std::hash specialisation folds every field into one value.
 */
#include "widgetdata/WidgetFood.h"

#include <nlohmann/json.hpp>

namespace vimo {

namespace {

using Kind = WidgetFoodDecodingError::Kind;

template <class Json>
const Json& member(const Json& json, const char* key)
{
    // A missing key throws keyNotFound; the returned reference points into json and is valid only
    // while json lives.
    auto it = json.find(key);
    if (it == json.end())
        throw WidgetFoodDecodingError(Kind::keyNotFound, key, std::string("No value for key \"") + key + "\"");
    return *it;
}

template <class Json>
std::string textMember(const Json& json, const char* key)
{
    const auto& value = member(json, key);
    // A present key holding null or a number fails here as typeMismatch, not as keyNotFound.
    if (!value.is_string())
        throw WidgetFoodDecodingError(Kind::typeMismatch, key,
                                      std::string("Expected text for key \"") + key + "\", found " + value.type_name());
    return value.template get<std::string>();
}

template <class Json>
bool boolMember(const Json& json, const char* key)
{
    const auto& value = member(json, key);
    if (!value.is_boolean())
        throw WidgetFoodDecodingError(Kind::typeMismatch, key, std::string("Expected a Boolean for key \"") + key +
                                                                   "\", found " + value.type_name());
    return value.template get<bool>();
}

template <class Json>
WidgetFood decode(const Json& json)
{
    // A non-object, such as an array or a string, fails with an empty key.
    if (!json.is_object())
        throw WidgetFoodDecodingError(Kind::typeMismatch, "",
                                      std::string("Expected a keyed container, found ") + json.type_name());
    // Keys are read in this order, so when several are wrong the error names the first of them.
    auto name = textMember(json, "name");
    auto info = textMember(json, "info");
    bool isOverGoal = boolMember(json, "isOverGoal");
    bool isRecipe = boolMember(json, "isRecipe");
    bool isMyRecipe = boolMember(json, "isMyRecipe");
    auto link = textMember(json, "addingURL");
    // Text that does not parse as a URL fails as dataCorrupted under "addingURL", only after the
    // other five keys have passed.
    auto url = platform::Url::fromString(link);
    if (!url)
        throw WidgetFoodDecodingError(Kind::dataCorrupted, "addingURL", "Invalid URL string \"" + link + "\"");
    return WidgetFood{std::move(name), std::move(info), isOverGoal, isRecipe, isMyRecipe, std::move(*url)};
}

}  // namespace

nlohmann::ordered_json encode(const WidgetFood& food)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = food.name;
    json["info"] = food.info;
    json["isOverGoal"] = food.isOverGoal;
    json["isRecipe"] = food.isRecipe;
    json["isMyRecipe"] = food.isMyRecipe;
    json["addingURL"] = food.addingURL.absoluteString();
    return json;
}

WidgetFood decodeWidgetFood(const nlohmann::json& json)
{
    return decode(json);
}

WidgetFood decodeWidgetFood(const nlohmann::ordered_json& json)
{
    return decode(json);
}

void to_json(nlohmann::json& json, const WidgetFood& food)
{
    // The plain json form is converted from the ordered one, so its keys follow nlohmann::json's
    // sorted order rather than encode's order.
    json = nlohmann::json(encode(food));
}

void to_json(nlohmann::ordered_json& json, const WidgetFood& food)
{
    json = encode(food);
}

void from_json(const nlohmann::json& json, WidgetFood& food)
{
    food = decodeWidgetFood(json);
}

void from_json(const nlohmann::ordered_json& json, WidgetFood& food)
{
    food = decodeWidgetFood(json);
}

}  // namespace vimo

std::size_t std::hash<vimo::WidgetFood>::operator()(const vimo::WidgetFood& food) const noexcept
{
    std::size_t seed = 0;
    // Each field's hash is folded into the seed together with shifted copies of the seed, so the
    // result depends on the order in which the fields are combined.
    auto combine = [&seed](std::size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    combine(std::hash<std::string>{}(food.name));
    combine(std::hash<std::string>{}(food.info));
    combine(std::hash<bool>{}(food.isOverGoal));
    combine(std::hash<bool>{}(food.isRecipe));
    combine(std::hash<bool>{}(food.isMyRecipe));
    // The link is hashed by its absolute text, the same form that encode writes.
    combine(std::hash<std::string>{}(food.addingURL.absoluteString()));
    return seed;
}
