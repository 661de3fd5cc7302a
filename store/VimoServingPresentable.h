#pragma once

#include "store/EditableServing.h"

#include "platform/foundation/Number.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vimo {

class VimoServingPresentable;
using VimoServingList = std::vector<std::shared_ptr<VimoServingPresentable>>;

// One serving of a food: how much a portion is, what it contains and what its
// unit is called. The host app stores servings as JSON: one object with 31
// snake_case keys per serving ("calories", "serving_id", "number_of_units",
// …), a list of them as an array. Number fields keep the form they were read
// in, so 2 and 2.0 are written back as they came.
//
// The readers never fail on the values: a number that arrives as text reads
// as its leading numeric part, a text that arrives as a number as its digits,
// anything else as absent. Inputs of another shape give no record: a single
// serving whose JSON is not an object reads as none, like text that is not
// JSON, and a list whose JSON is not an array reads as empty; both log as a
// parse error does. List elements that are not objects are left out without a
// word, so that one odd element does not cost the food its other servings.
class VimoServingPresentable {
public:
    using OptionalNumber = std::optional<platform::Number>;
    using OptionalText = std::optional<std::string>;

    VimoServingPresentable() = default;

    // --- readers

    // None when the text is not a JSON object (logs "JSON parsing error: …").
    static std::shared_ptr<VimoServingPresentable> initWithJSONString(const std::string& json);
    static std::shared_ptr<VimoServingPresentable> initWithDictionary(const platform::Dictionary& dictionary);
    // One record per object of the JSON array, in order; empty for an absent
    // text and for text that is not a JSON array (logs "Error parsing JSON: …").
    static VimoServingList createServingsFromJSON(const std::optional<std::string>& json);

    // A number as is; a text as the real number of its leading numeric part
    // ("12.5 g" is 12.5, "abc" is 0); anything else none.
    static OptionalNumber safeNumberForKey(const std::string& key, const platform::Dictionary& fromDictionary);
    // A text as is; a number as its stringValue ("100"); anything else none.
    static OptionalText safeStringForKey(const std::string& key, const platform::Dictionary& fromDictionary);

    // --- writers

    // The 31 keys; an absent field is null.
    platform::Dictionary toDictionary() const;
    // Compact JSON of toDictionary; none, with a log line, when a value cannot
    // be written (a number that is not finite, text that is not UTF-8).
    std::optional<std::string> toJSONString() const;
    // Pretty-printed JSON array of the records; none, with a log line, when a
    // value cannot be written or the list holds an absent record.
    static std::optional<std::string> createJSONFromServingsArray(const VimoServingList& servings);

    // --- other operations

    // A placeholder serving: amounts 0, one unit, no names, isEmptyServing.
    static std::shared_ptr<VimoServingPresentable> createEmptyServingPresentable();
    // A serving of `name` weighing `metricServingAmount` grams.
    static std::shared_ptr<VimoServingPresentable> initWithName(const std::string& name,
                                                                const OptionalNumber& metricServingAmount);
    // The values the host app's editable serving holds (everything that
    // copy() takes); a value of the wrong type, or no source, leaves the field
    // absent.
    static std::shared_ptr<VimoServingPresentable> initWithEditServing(
        const std::shared_ptr<const EditableServing>& source);
    // Everything but orderID, uuid and isEmptyServing.
    std::shared_ptr<VimoServingPresentable> copy() const;
    // 100 units, or a serving described as grams or millilitres.
    bool isHundredQuantityServing() const;

    // --- properties

    const OptionalNumber& calcium() const { return calcium_; }
    void setCalcium(OptionalNumber v) { calcium_ = std::move(v); }
    const OptionalNumber& calories() const { return calories_; }
    void setCalories(OptionalNumber v) { calories_ = std::move(v); }
    const OptionalNumber& carbohydrate() const { return carbohydrate_; }
    void setCarbohydrate(OptionalNumber v) { carbohydrate_ = std::move(v); }
    const OptionalNumber& cholesterol() const { return cholesterol_; }
    void setCholesterol(OptionalNumber v) { cholesterol_ = std::move(v); }
    const OptionalNumber& fat() const { return fat_; }
    void setFat(OptionalNumber v) { fat_ = std::move(v); }
    const OptionalNumber& fiber() const { return fiber_; }
    void setFiber(OptionalNumber v) { fiber_ = std::move(v); }
    const OptionalNumber& identifier() const { return identifier_; }
    void setIdentifier(OptionalNumber v) { identifier_ = std::move(v); }
    const OptionalNumber& iron() const { return iron_; }
    void setIron(OptionalNumber v) { iron_ = std::move(v); }
    const OptionalText& measurementDescription() const { return measurementDescription_; }
    void setMeasurementDescription(OptionalText v) { measurementDescription_ = std::move(v); }
    const OptionalNumber& metricServingAmount() const { return metricServingAmount_; }
    void setMetricServingAmount(OptionalNumber v) { metricServingAmount_ = std::move(v); }
    const OptionalText& metricServingUnit() const { return metricServingUnit_; }
    void setMetricServingUnit(OptionalText v) { metricServingUnit_ = std::move(v); }
    const OptionalNumber& monounsaturatedFat() const { return monounsaturatedFat_; }
    void setMonounsaturatedFat(OptionalNumber v) { monounsaturatedFat_ = std::move(v); }
    const OptionalNumber& numberOfUnits() const { return numberOfUnits_; }
    void setNumberOfUnits(OptionalNumber v) { numberOfUnits_ = std::move(v); }
    const OptionalNumber& polyunsaturatedFat() const { return polyunsaturatedFat_; }
    void setPolyunsaturatedFat(OptionalNumber v) { polyunsaturatedFat_ = std::move(v); }
    const OptionalNumber& potassium() const { return potassium_; }
    void setPotassium(OptionalNumber v) { potassium_ = std::move(v); }
    const OptionalNumber& protein() const { return protein_; }
    void setProtein(OptionalNumber v) { protein_ = std::move(v); }
    const OptionalNumber& saturatedFat() const { return saturatedFat_; }
    void setSaturatedFat(OptionalNumber v) { saturatedFat_ = std::move(v); }
    const OptionalText& servingDescription() const { return servingDescription_; }
    void setServingDescription(OptionalText v) { servingDescription_ = std::move(v); }
    const OptionalText& servingUrl() const { return servingUrl_; }
    void setServingUrl(OptionalText v) { servingUrl_ = std::move(v); }
    const OptionalNumber& sodium() const { return sodium_; }
    void setSodium(OptionalNumber v) { sodium_ = std::move(v); }
    const OptionalNumber& sugar() const { return sugar_; }
    void setSugar(OptionalNumber v) { sugar_ = std::move(v); }
    const OptionalNumber& transFat() const { return transFat_; }
    void setTransFat(OptionalNumber v) { transFat_ = std::move(v); }
    const OptionalNumber& vitaminA() const { return vitaminA_; }
    void setVitaminA(OptionalNumber v) { vitaminA_ = std::move(v); }
    const OptionalNumber& vitaminC() const { return vitaminC_; }
    void setVitaminC(OptionalNumber v) { vitaminC_ = std::move(v); }
    const OptionalNumber& vitaminD() const { return vitaminD_; }
    void setVitaminD(OptionalNumber v) { vitaminD_ = std::move(v); }
    const OptionalNumber& sugarAlcohols() const { return sugarAlcohols_; }
    void setSugarAlcohols(OptionalNumber v) { sugarAlcohols_ = std::move(v); }
    const OptionalNumber& addedSugar() const { return addedSugar_; }
    void setAddedSugar(OptionalNumber v) { addedSugar_ = std::move(v); }
    const OptionalNumber& isCustomEntity() const { return isCustomEntity_; }
    void setIsCustomEntity(OptionalNumber v) { isCustomEntity_ = std::move(v); }
    const OptionalText& measurementDescriptionSingle() const { return measurementDescriptionSingle_; }
    void setMeasurementDescriptionSingle(OptionalText v) { measurementDescriptionSingle_ = std::move(v); }
    const OptionalText& measurementDescriptionFew() const { return measurementDescriptionFew_; }
    void setMeasurementDescriptionFew(OptionalText v) { measurementDescriptionFew_ = std::move(v); }
    const OptionalText& measurementDescriptionOther() const { return measurementDescriptionOther_; }
    void setMeasurementDescriptionOther(OptionalText v) { measurementDescriptionOther_ = std::move(v); }
    const OptionalText& measurementDescriptionExtra() const { return measurementDescriptionExtra_; }
    void setMeasurementDescriptionExtra(OptionalText v) { measurementDescriptionExtra_ = std::move(v); }
    const OptionalNumber& orderID() const { return orderID_; }
    void setOrderID(OptionalNumber v) { orderID_ = std::move(v); }
    const OptionalText& uuid() const { return uuid_; }
    void setUuid(OptionalText v) { uuid_ = std::move(v); }
    bool isEmptyServing() const { return isEmptyServing_; }
    void setIsEmptyServing(bool v) { isEmptyServing_ = v; }

private:
    // A field by its key: exactly one of the two members is set.
    struct Field {
        const char* key;
        OptionalNumber VimoServingPresentable::*number = nullptr;
        OptionalText VimoServingPresentable::*text = nullptr;
    };
    // The 31 JSON keys in reading order.
    static std::span<const Field> jsonFields();
    // What copy() takes, under the names the editable serving answers to.
    static std::span<const Field> copiedFields();

    OptionalNumber calcium_;
    OptionalNumber calories_;
    OptionalNumber carbohydrate_;
    OptionalNumber cholesterol_;
    OptionalNumber fat_;
    OptionalNumber fiber_;
    OptionalNumber identifier_;
    OptionalNumber iron_;
    OptionalText measurementDescription_;
    OptionalNumber metricServingAmount_;
    OptionalText metricServingUnit_;
    OptionalNumber monounsaturatedFat_;
    OptionalNumber numberOfUnits_;
    OptionalNumber polyunsaturatedFat_;
    OptionalNumber potassium_;
    OptionalNumber protein_;
    OptionalNumber saturatedFat_;
    OptionalText servingDescription_;
    OptionalText servingUrl_;
    OptionalNumber sodium_;
    OptionalNumber sugar_;
    OptionalNumber transFat_;
    OptionalNumber vitaminA_;
    OptionalNumber vitaminC_;
    OptionalNumber vitaminD_;
    OptionalNumber sugarAlcohols_;
    OptionalNumber addedSugar_;
    OptionalNumber isCustomEntity_;
    OptionalText measurementDescriptionSingle_;
    OptionalText measurementDescriptionFew_;
    OptionalText measurementDescriptionOther_;
    OptionalText measurementDescriptionExtra_;
    OptionalNumber orderID_;
    OptionalText uuid_;
    bool isEmptyServing_ = false;
};

}  // namespace vimo
