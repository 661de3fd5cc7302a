/*
 * Builds detached presentable copies of a diary food or a favourite food. Both paths copy the
 * attributes that all stored foods share through copyStoredFood, which parses the serving texts
 * last. The diary-food path also copies the two review fields first. A null source still yields a
 * new record, with every field absent.
 */
#include "store/VimoFoodPresentable.h"

#include "store/FavoriteFood.h"
#include "store/VimoFood.h"

namespace vimo {

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithVimoFood(const std::shared_ptr<VimoFood>& f) {
    auto record = std::make_shared<VimoFoodPresentable>();
    // A null food returns an empty record, never a null pointer.
    if (!f) return record;
    record->setReviewID(f->reviewID());
    record->setReviewState(f->reviewState());
    record->copyStoredFood(*f);
    return record;
}

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithVimoFoodLocal(const std::shared_ptr<VimoFood>& f) {
    // No separate local path exists; this is the same copy as initWithVimoFood.
    return initWithVimoFood(f);
}

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithFavoriteFood(const std::shared_ptr<FavoriteFood>& f) {
    auto record = std::make_shared<VimoFoodPresentable>();
    if (!f) return record;
    record->copyStoredFood(*f);
    return record;
}

// The attributes a diary food and a favourite food share.
void VimoFoodPresentable::copyStoredFood(StoredFood& f) {
    setBarcode(f.barcode());
    setBrandName(f.brandName());
    setCustomFood(f.customFood());
    setFoodDescription(f.foodDescription());
    setIdentifier(f.identifier());
    setLastDateUsed(f.lastDateUsed());
    setName(f.name());
    setType(f.type());
    setUrl(f.url());
    setRegion(f.region());
    setUuid(f.uuid());
    setImgURL(f.imgURL());
    setUserFoodUUID(f.userFoodUUID());
    setMeatVolume(f.meatVolume());
    setIsDrink(f.isDrink());
    setIsAI(f.isAI());
    // Runs after the plain fields have been copied.
    setServingsFrom(f.servingsJSON(), f.defaultServingJSON());
}

void VimoFoodPresentable::setServingsFrom(const OptionalText& servingsJSON, const OptionalText& defaultServingJSON) {
    // Each text is parsed only when present, so an absent text leaves its field absent.
    // initWithJSONString can return null, which leaves defaultServing null.
    if (servingsJSON) setServings(VimoServingPresentable::createServingsFromJSON(servingsJSON));
    if (defaultServingJSON) setDefaultServing(VimoServingPresentable::initWithJSONString(*defaultServingJSON));
}

}  // namespace vimo
