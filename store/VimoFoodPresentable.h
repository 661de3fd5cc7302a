#pragma once

#include "store/VimoEntity.h"
#include "store/VimoServingPresentable.h"

#include <memory>
#include <optional>

namespace vimo {

class StoredFood;
class FavoriteFood;
class VimoFood;

// A detached copy of a stored food or favourite food, with its serving texts
// parsed. It keeps no reference to the store, so it may outlive the context.
class VimoFoodPresentable {
public:
    // An absent source gives a record whose fields are all absent.
    static std::shared_ptr<VimoFoodPresentable> initWithVimoFood(const std::shared_ptr<VimoFood>& food);
    static std::shared_ptr<VimoFoodPresentable> initWithVimoFoodLocal(const std::shared_ptr<VimoFood>& food);
    // reviewID and reviewState stay absent: a favourite food has neither.
    static std::shared_ptr<VimoFoodPresentable> initWithFavoriteFood(const std::shared_ptr<FavoriteFood>& food);

    // Always a new empty list; a food record keeps its servings unsorted.
    VimoServingList sortedServings() const { return {}; }

    const OptionalNumber& reviewID() const { return reviewID_; }
    void setReviewID(OptionalNumber v) { reviewID_ = std::move(v); }
    const OptionalNumber& reviewState() const { return reviewState_; }
    void setReviewState(OptionalNumber v) { reviewState_ = std::move(v); }
    const OptionalText& barcode() const { return barcode_; }
    void setBarcode(OptionalText v) { barcode_ = std::move(v); }
    const OptionalText& brandName() const { return brandName_; }
    void setBrandName(OptionalText v) { brandName_ = std::move(v); }
    const OptionalNumber& customFood() const { return customFood_; }
    void setCustomFood(OptionalNumber v) { customFood_ = std::move(v); }
    const OptionalText& foodDescription() const { return foodDescription_; }
    void setFoodDescription(OptionalText v) { foodDescription_ = std::move(v); }
    const OptionalNumber& identifier() const { return identifier_; }
    void setIdentifier(OptionalNumber v) { identifier_ = std::move(v); }
    const OptionalNumber& lastDateUsed() const { return lastDateUsed_; }
    void setLastDateUsed(OptionalNumber v) { lastDateUsed_ = std::move(v); }
    const OptionalText& name() const { return name_; }
    void setName(OptionalText v) { name_ = std::move(v); }
    const OptionalText& type() const { return type_; }
    void setType(OptionalText v) { type_ = std::move(v); }
    const OptionalText& url() const { return url_; }
    void setUrl(OptionalText v) { url_ = std::move(v); }
    const OptionalText& imgURL() const { return imgURL_; }
    void setImgURL(OptionalText v) { imgURL_ = std::move(v); }
    const OptionalText& region() const { return region_; }
    void setRegion(OptionalText v) { region_ = std::move(v); }
    const OptionalText& uuid() const { return uuid_; }
    void setUuid(OptionalText v) { uuid_ = std::move(v); }
    const OptionalText& userFoodUUID() const { return userFoodUUID_; }
    void setUserFoodUUID(OptionalText v) { userFoodUUID_ = std::move(v); }
    const OptionalNumber& meatVolume() const { return meatVolume_; }
    void setMeatVolume(OptionalNumber v) { meatVolume_ = std::move(v); }
    const OptionalNumber& isDrink() const { return isDrink_; }
    void setIsDrink(OptionalNumber v) { isDrink_ = std::move(v); }
    const OptionalNumber& isAI() const { return isAI_; }
    void setIsAI(OptionalNumber v) { isAI_ = std::move(v); }
    // Absent when the stored food had no list at all; empty when its list
    // did not parse.
    const std::optional<VimoServingList>& servings() const { return servings_; }
    void setServings(std::optional<VimoServingList> v) { servings_ = std::move(v); }
    const std::shared_ptr<VimoServingPresentable>& defaultServing() const { return defaultServing_; }
    void setDefaultServing(std::shared_ptr<VimoServingPresentable> v) { defaultServing_ = std::move(v); }

private:
    // The serving fields of both kinds of stored food.
    void copyStoredFood(StoredFood& food);
    void setServingsFrom(const OptionalText& servingsJSON, const OptionalText& defaultServingJSON);

    OptionalNumber reviewID_;
    OptionalNumber reviewState_;
    OptionalText barcode_;
    OptionalText brandName_;
    OptionalNumber customFood_;
    OptionalText foodDescription_;
    OptionalNumber identifier_;
    OptionalNumber lastDateUsed_;
    OptionalText name_;
    OptionalText type_;
    OptionalText url_;
    OptionalText imgURL_;
    OptionalText region_;
    OptionalText uuid_;
    OptionalText userFoodUUID_;
    OptionalNumber meatVolume_;
    OptionalNumber isDrink_;
    OptionalNumber isAI_;
    std::optional<VimoServingList> servings_;
    std::shared_ptr<VimoServingPresentable> defaultServing_;
};

}  // namespace vimo
