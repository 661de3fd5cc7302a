#include "store/VimoFoodPresentable.h"

#include "store/FavoriteFood.h"
#include "store/VimoFood.h"

namespace vimo {

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithVimoFood(const std::shared_ptr<VimoFood>& f) {
    auto record = std::make_shared<VimoFoodPresentable>();
    if (!f) return record;
    record->setReviewID(f->reviewID());
    record->setReviewState(f->reviewState());
    record->setBarcode(f->barcode());
    record->setBrandName(f->brandName());
    record->setCustomFood(f->customFood());
    record->setFoodDescription(f->foodDescription());
    record->setIdentifier(f->identifier());
    record->setLastDateUsed(f->lastDateUsed());
    record->setName(f->name());
    record->setType(f->type());
    record->setUrl(f->url());
    record->setRegion(f->region());
    record->setUuid(f->uuid());
    record->setImgURL(f->imgURL());
    record->setUserFoodUUID(f->userFoodUUID());
    record->setMeatVolume(f->meatVolume());
    record->setIsDrink(f->isDrink());
    record->setIsAI(f->isAI());
    record->setServingsFrom(f->servingsJSON(), f->defaultServingJSON());
    return record;
}

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithVimoFoodLocal(const std::shared_ptr<VimoFood>& f) {
    return initWithVimoFood(f);
}

std::shared_ptr<VimoFoodPresentable> VimoFoodPresentable::initWithFavoriteFood(const std::shared_ptr<FavoriteFood>& f) {
    auto record = std::make_shared<VimoFoodPresentable>();
    if (!f) return record;
    record->setBarcode(f->barcode());
    record->setBrandName(f->brandName());
    record->setCustomFood(f->customFood());
    record->setFoodDescription(f->foodDescription());
    record->setIdentifier(f->identifier());
    record->setLastDateUsed(f->lastDateUsed());
    record->setName(f->name());
    record->setType(f->type());
    record->setUrl(f->url());
    record->setRegion(f->region());
    record->setImgURL(f->imgURL());
    record->setUserFoodUUID(f->userFoodUUID());
    record->setUuid(f->uuid());
    record->setMeatVolume(f->meatVolume());
    record->setIsDrink(f->isDrink());
    record->setIsAI(f->isAI());
    record->setServingsFrom(f->servingsJSON(), f->defaultServingJSON());
    return record;
}

void VimoFoodPresentable::setServingsFrom(const OptionalText& servingsJSON, const OptionalText& defaultServingJSON) {
    if (servingsJSON) setServings(VimoServingPresentable::createServingsFromJSON(servingsJSON));
    if (defaultServingJSON) setDefaultServing(VimoServingPresentable::initWithJSONString(*defaultServingJSON));
}

}  // namespace vimo
