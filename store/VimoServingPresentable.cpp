/*
 * Reads, writes and builds serving records. Two static tables map key strings to member pointers:
 * jsonFields holds the snake_case JSON keys used by the dictionary reader and writer, and
 * copiedFields holds the names used by initWithEditServing and copy. Every table loop branches on
 * which of a row's two pointers is set. JSON text passes through JsonText::parse, with a depth
 * limit, and JsonText::write; each failure is logged through logError and turns into none or an
 * empty list. A new field needs a member, a row in each table that should carry it, and the
 * matching array size.
 */
#include "store/VimoServingPresentable.h"

#include "store/JsonText.h"
#include "store/Localizable.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

#include <array>

namespace vimo {
namespace {

using platform::Number;
using platform::Value;

// How deep the readers look: the members of a serving object, the members of
// the objects in a list.
constexpr int kServingDepth = 1;
constexpr int kListDepth = 2;

// Puts the error's description into the single %@ of the format and writes the line to the system
// log.
void logError(const char* format, const platform::Error& error) {
    platform::SystemLog::write(platform::format(format, {error.description()}));
}

}  // namespace

// Built once, on the first call. Keep the 31 in the array type equal to the rows listed, because a
// shorter list leaves rows with a null key and no member. servingUrl, isCustomEntity, uuid and
// isEmptyServing have no row, so they are lost on a trip through JSON.
std::span<const VimoServingPresentable::Field> VimoServingPresentable::jsonFields() {
    using S = VimoServingPresentable;
    static const std::array<Field, 31> fields = {{
        {"calcium", &S::calcium_},
        {"calories", &S::calories_},
        {"carbohydrate", &S::carbohydrate_},
        {"cholesterol", &S::cholesterol_},
        {"fat", &S::fat_},
        {"fiber", &S::fiber_},
        {"serving_id", &S::identifier_},
        {"iron", &S::iron_},
        {"measurement_description", nullptr, &S::measurementDescription_},
        {"measurement_description_single", nullptr, &S::measurementDescriptionSingle_},
        {"measurement_description_few", nullptr, &S::measurementDescriptionFew_},
        {"measurement_description_other", nullptr, &S::measurementDescriptionOther_},
        {"measurement_description_extra", nullptr, &S::measurementDescriptionExtra_},
        {"metric_serving_amount", &S::metricServingAmount_},
        {"metric_serving_unit", nullptr, &S::metricServingUnit_},
        {"monounsaturated_fat", &S::monounsaturatedFat_},
        {"number_of_units", &S::numberOfUnits_},
        {"polyunsaturated_fat", &S::polyunsaturatedFat_},
        {"potassium", &S::potassium_},
        {"protein", &S::protein_},
        {"saturated_fat", &S::saturatedFat_},
        {"serving_description", nullptr, &S::servingDescription_},
        {"sodium", &S::sodium_},
        {"sugar", &S::sugar_},
        {"trans_fat", &S::transFat_},
        {"vitamin_a", &S::vitaminA_},
        {"vitamin_c", &S::vitaminC_},
        {"vitamin_d", &S::vitaminD_},
        {"sugar_alcohols", &S::sugarAlcohols_},
        {"added_sugar", &S::addedSugar_},
        {"order_id", &S::orderID_},
    }};
    return fields;
}

// Holds servingUrl and isCustomEntity but not orderID. copy() uses only the member pointers, so
// the key spellings matter only to initWithEditServing.
std::span<const VimoServingPresentable::Field> VimoServingPresentable::copiedFields() {
    using S = VimoServingPresentable;
    static const std::array<Field, 32> fields = {{
        {"identifier", &S::identifier_},
        {"calcium", &S::calcium_},
        {"calories", &S::calories_},
        {"carbohydrate", &S::carbohydrate_},
        {"cholesterol", &S::cholesterol_},
        {"fat", &S::fat_},
        {"fiber", &S::fiber_},
        {"iron", &S::iron_},
        {"monounsaturatedFat", &S::monounsaturatedFat_},
        {"polyunsaturatedFat", &S::polyunsaturatedFat_},
        {"potassum", &S::potassium_},  // the host app's spelling
        {"protein", &S::protein_},
        {"saturatedFat", &S::saturatedFat_},
        {"sodium", &S::sodium_},
        {"sugar", &S::sugar_},
        {"transFat", &S::transFat_},
        {"vitaminA", &S::vitaminA_},
        {"vitaminC", &S::vitaminC_},
        {"vitaminD", &S::vitaminD_},
        {"sugarAlcohols", &S::sugarAlcohols_},
        {"addedSugar", &S::addedSugar_},
        {"measurementDescription", nullptr, &S::measurementDescription_},
        {"measurementDescriptionSingle", nullptr, &S::measurementDescriptionSingle_},
        {"measurementDescriptionFew", nullptr, &S::measurementDescriptionFew_},
        {"measurementDescriptionOther", nullptr, &S::measurementDescriptionOther_},
        {"measurementDescriptionExtra", nullptr, &S::measurementDescriptionExtra_},
        {"metricServingAmount", &S::metricServingAmount_},
        {"metricServingUnit", nullptr, &S::metricServingUnit_},
        {"numberOfUnits", &S::numberOfUnits_},
        {"servingDescription", nullptr, &S::servingDescription_},
        {"servingUrl", nullptr, &S::servingUrl_},
        {"isCustomEntity", &S::isCustomEntity_},
    }};
    return fields;
}

// --- readers

VimoServingPresentable::OptionalNumber VimoServingPresentable::safeNumberForKey(
    const std::string& key, const platform::Dictionary& fromDictionary) {
    auto it = fromDictionary.find(key);
    if (it == fromDictionary.end()) return std::nullopt;
    // number() is tried before string(), so a JSON number keeps its own Number, and only text goes
    // through leadingDoubleValue.
    if (auto number = it->second.number()) return number;
    if (const std::string* text = it->second.string()) return Number(JsonText::leadingDoubleValue(*text));
    return std::nullopt;
}

VimoServingPresentable::OptionalText VimoServingPresentable::safeStringForKey(
    const std::string& key, const platform::Dictionary& fromDictionary) {
    auto it = fromDictionary.find(key);
    if (it == fromDictionary.end()) return std::nullopt;
    if (const std::string* text = it->second.string()) return *text;
    // A text field sent as a number still reads, for example measurement_description 2 becomes
    // "2".
    if (auto number = it->second.number()) return number->stringValue();
    return std::nullopt;
}

// Assigns every jsonFields member, so a key that is missing reads as none and keys outside the
// table are ignored. Never returns null.
std::shared_ptr<VimoServingPresentable> VimoServingPresentable::initWithDictionary(
    const platform::Dictionary& dictionary) {
    auto serving = std::make_shared<VimoServingPresentable>();
    for (const Field& field : jsonFields()) {
        if (field.number) {
            (*serving).*field.number = safeNumberForKey(field.key, dictionary);
        } else {
            (*serving).*field.text = safeStringForKey(field.key, dictionary);
        }
    }
    return serving;
}

std::shared_ptr<VimoServingPresentable> VimoServingPresentable::initWithJSONString(const std::string& json) {
    // The result holds either a Value or an Error; the depth argument caps how far nested objects
    // are parsed.
    auto parsed = JsonText::parse(json, kServingDepth);
    if (const auto* error = std::get_if<platform::Error>(&parsed)) {
        logError("JSON parsing error: %@", *error);
        return nullptr;
    }
    // The Error case has already returned, so the variant holds a Value here.
    const platform::Dictionary* dictionary = std::get<Value>(parsed).dictionary();
    if (!dictionary) {
        // Builds an Error of its own, so a top level that is not an object logs in the same form
        // as a parse failure.
        logError("JSON parsing error: %@",
                 platform::Error{3840, platform::Error::kCocoaDomain, "a serving is a JSON object, not an array"});
        return nullptr;
    }
    return initWithDictionary(*dictionary);
}

VimoServingList VimoServingPresentable::createServingsFromJSON(const std::optional<std::string>& json) {
    // An absent text is not an error: it returns empty without a log line.
    if (!json) return {};
    auto parsed = JsonText::parse(*json, kListDepth);
    if (const auto* error = std::get_if<platform::Error>(&parsed)) {
        logError("Error parsing JSON: %@", *error);
        return {};
    }
    const platform::Array* elements = std::get<Value>(parsed).array();
    if (!elements) {
        logError("Error parsing JSON: %@", platform::Error{3840, platform::Error::kCocoaDomain,
                                                           "a serving list is a JSON array, not an object"});
        return {};
    }
    VimoServingList servings;
    servings.reserve(elements->size());
    // For "[{…}, 7, {…}]" this yields two records in their order. The reserve above may leave
    // capacity unused when elements are skipped.
    for (const Value& element : *elements) {
        if (const platform::Dictionary* dictionary = element.dictionary()) {
            servings.push_back(initWithDictionary(*dictionary));
        }
    }
    return servings;
}

// --- writers

platform::Dictionary VimoServingPresentable::toDictionary() const {
    platform::Dictionary dictionary;
    for (const Field& field : jsonFields()) {
        // Left as the default Value for an absent field, so the result carries all 31 keys whether
        // or not they have values.
        Value value;
        if (field.number) {
            if (const auto& number = this->*field.number) value = Value(*number);
        } else if (const auto& text = this->*field.text) {
            value = Value(*text);
        }
        dictionary.emplace(field.key, std::move(value));
    }
    return dictionary;
}

std::optional<std::string> VimoServingPresentable::toJSONString() const {
    // A single serving is written compactly, while a list is written pretty-printed.
    auto written = JsonText::write(Value(toDictionary()), JsonText::Style::compact);
    if (const auto* error = std::get_if<platform::Error>(&written)) {
        logError("Error converting to JSON: %@", *error);
        return std::nullopt;
    }
    return std::get<std::string>(std::move(written));
}

std::optional<std::string> VimoServingPresentable::createJSONFromServingsArray(const VimoServingList& servings) {
    platform::Array array;
    array.reserve(servings.size());
    for (const auto& serving : servings) {
        // An absent record fails the whole list rather than being skipped, unlike the reader,
        // which drops odd elements. Both failures log the same message.
        if (!serving) {
            logError("Ошибка при создании JSON: %@",
                     platform::Error{3851, platform::Error::kCocoaDomain, "Invalid value (absent serving) in JSON write"});
            return std::nullopt;
        }
        array.emplace_back(serving->toDictionary());
    }
    auto written = JsonText::write(Value(std::move(array)), JsonText::Style::prettyPrinted);
    if (const auto* error = std::get_if<platform::Error>(&written)) {
        logError("Ошибка при создании JSON: %@", *error);
        return std::nullopt;
    }
    return std::get<std::string>(std::move(written));
}

// --- other operations

std::shared_ptr<VimoServingPresentable> VimoServingPresentable::createEmptyServingPresentable() {
    using S = VimoServingPresentable;
    // Zeroes every number except identifier_, orderID_ and numberOfUnits_; identifier_ and
    // orderID_ stay none and every text stays none.
    auto serving = std::make_shared<S>();
    for (OptionalNumber S::*amount :
         {&S::calcium_, &S::calories_, &S::carbohydrate_, &S::cholesterol_, &S::fat_, &S::fiber_, &S::iron_,
          &S::metricServingAmount_, &S::monounsaturatedFat_, &S::polyunsaturatedFat_, &S::potassium_, &S::protein_,
          &S::saturatedFat_, &S::sodium_, &S::sugar_, &S::transFat_, &S::vitaminA_, &S::vitaminC_, &S::vitaminD_,
          &S::sugarAlcohols_, &S::addedSugar_, &S::isCustomEntity_}) {
        (*serving).*amount = Number(0);
    }
    // One unit, so a meal's quantity divided by the unit count is used unchanged.
    serving->numberOfUnits_ = Number(1);
    // The flag has no JSON key and copy() does not take it, so it is lost after serializing or
    // copying.
    serving->isEmptyServing_ = true;
    return serving;
}

// Both descriptions get the name and the unit is fixed to "g". Nutrients stay none, and the amount
// may be none too.
std::shared_ptr<VimoServingPresentable> VimoServingPresentable::initWithName(
    const std::string& name, const OptionalNumber& metricServingAmount) {
    auto serving = std::make_shared<VimoServingPresentable>();
    serving->servingDescription_ = name;
    serving->metricServingAmount_ = metricServingAmount;
    serving->metricServingUnit_ = "g";
    serving->measurementDescription_ = name;
    return serving;
}

std::shared_ptr<VimoServingPresentable> VimoServingPresentable::initWithEditServing(
    const std::shared_ptr<const EditableServing>& source) {
    auto serving = std::make_shared<VimoServingPresentable>();
    // A missing source gives a record with every field none, not a null pointer.
    if (!source) return serving;
    for (const Field& field : copiedFields()) {
        Value value = source->valueForKey(field.key);
        // Unlike the JSON readers, nothing is converted here: a number field takes only a number
        // value, and a text field only a string.
        if (field.number) {
            (*serving).*field.number = value.number();
        } else if (const std::string* text = value.string()) {
            (*serving).*field.text = *text;
        }
    }
    return serving;
}

std::shared_ptr<VimoServingPresentable> VimoServingPresentable::copy() const {
    auto serving = std::make_shared<VimoServingPresentable>();
    for (const Field& field : copiedFields()) {
        if (field.number) {
            (*serving).*field.number = this->*field.number;
        } else {
            (*serving).*field.text = this->*field.text;
        }
    }
    return serving;
}

// Exact comparisons: 100 units is true whatever the description, and the description must equal
// "g", "ml" or one of the two localized strings as a whole, so "100 g" with 1 unit is false.
bool VimoServingPresentable::isHundredQuantityServing() const {
    if (numberOfUnits_ && numberOfUnits_->doubleValue() == 100) return true;
    if (!servingDescription_) return false;
    const std::string& description = *servingDescription_;
    return description == "g" || description == "ml" || description == localizedInPreferredBundle("g") ||
           description == localizedInPreferredBundle("volume_ml");
}

}  // namespace vimo
