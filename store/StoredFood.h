/*
 * Gives typed access to one food record in the entity store. Each getter and setter pair reads and
 * writes one attribute under a string key that spells the attribute's name. Text attributes come
 * back as optional text, and flags and identifiers as optional numbers, so every value may be
 * absent. The meals relation is a to-many link that the base entity keeps under the key "meals".
 * It is read as a whole set and changed one meal at a time.
 */
#pragma once

#include "store/VimoEntity.h"

namespace vimo {

class VimoMeal;

// The attributes that a stored food and a favourite food share, with the same
// names and meanings. The two serving texts hold serving JSON: a list
// (servingsJSON) and one serving (defaultServingJSON).
class StoredFood : public VimoEntity {
public:
    // Each key must match the store's attribute name exactly. The key is a plain string literal
    // handed to text() or put(), so a misspelt key compiles without complaint.
    OptionalText barcode() { return text("barcode"); }
    void setBarcode(const OptionalText& v) { put(v, "barcode"); }
    OptionalText brandName() { return text("brandName"); }
    void setBrandName(const OptionalText& v) { put(v, "brandName"); }
    OptionalNumber customFood() { return number("customFood"); }
    void setCustomFood(const OptionalNumber& v) { put(v, "customFood"); }
    // Holds serving JSON as raw text; nothing here parses or checks it when it is stored.
    OptionalText defaultServingJSON() { return text("defaultServingJSON"); }
    void setDefaultServingJSON(const OptionalText& v) { put(v, "defaultServingJSON"); }
    OptionalText foodDescription() { return text("foodDescription"); }
    void setFoodDescription(const OptionalText& v) { put(v, "foodDescription"); }
    OptionalNumber identifier() { return number("identifier"); }
    void setIdentifier(const OptionalNumber& v) { put(v, "identifier"); }
    OptionalText imgURL() { return text("imgURL"); }
    void setImgURL(const OptionalText& v) { put(v, "imgURL"); }
    OptionalNumber isAI() { return number("isAI"); }
    void setIsAI(const OptionalNumber& v) { put(v, "isAI"); }
    OptionalNumber isDrink() { return number("isDrink"); }
    void setIsDrink(const OptionalNumber& v) { put(v, "isDrink"); }
    OptionalNumber isRemoved() { return number("isRemoved"); }
    void setIsRemoved(const OptionalNumber& v) { put(v, "isRemoved"); }
    OptionalNumber lastDateUsed() { return number("lastDateUsed"); }
    void setLastDateUsed(const OptionalNumber& v) { put(v, "lastDateUsed"); }
    OptionalNumber meatVolume() { return number("meatVolume"); }
    void setMeatVolume(const OptionalNumber& v) { put(v, "meatVolume"); }
    OptionalText name() { return text("name"); }
    void setName(const OptionalText& v) { put(v, "name"); }
    OptionalText region() { return text("region"); }
    void setRegion(const OptionalText& v) { put(v, "region"); }
    OptionalText servingsJSON() { return text("servingsJSON"); }
    void setServingsJSON(const OptionalText& v) { put(v, "servingsJSON"); }
    OptionalText type() { return text("type"); }
    void setType(const OptionalText& v) { put(v, "type"); }
    OptionalText url() { return text("url"); }
    void setUrl(const OptionalText& v) { put(v, "url"); }
    OptionalText userFoodUUID() { return text("userFoodUUID"); }
    void setUserFoodUUID(const OptionalText& v) { put(v, "userFoodUUID"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }

    // The meals that ate this food.
    std::vector<std::shared_ptr<VimoMeal>> meals();
    // Each call adds or removes one meal. The header needs only the forward declaration of
    // VimoMeal because the type appears here only inside shared pointers.
    void addMealsObject(const std::shared_ptr<VimoMeal>& meal);
    void removeMealsObject(const std::shared_ptr<VimoMeal>& meal);
};

}  // namespace vimo
