/*
 * Implements the food's meals relation by passing each call to the entity's related-object helpers
 * under the key "meals".
 */
#include "store/StoredFood.h"

#include "store/VimoMeal.h"

namespace vimo {

std::vector<std::shared_ptr<VimoMeal>> StoredFood::meals() { return relatedSet<VimoMeal>("meals"); }
void StoredFood::addMealsObject(const std::shared_ptr<VimoMeal>& meal) { addRelatedObject(meal, "meals"); }
void StoredFood::removeMealsObject(const std::shared_ptr<VimoMeal>& meal) { removeRelatedObject(meal, "meals"); }

}  // namespace vimo
