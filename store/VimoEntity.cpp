/*
 * Registers every diary entity class with the managed-object layer under its entity name, so
 * objects from fetches and relationships are created as these classes. VimoEntity's related and
 * relatedSet cast to the expected class, so a class left out here makes related return null and
 * relatedSet silently drop its objects.
 */
#include "store/VimoEntity.h"

#include "store/FavoriteFood.h"
#include "store/FoodImageData.h"
#include "store/VimoDay.h"
#include "store/VimoExercise.h"
#include "store/VimoFasting.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "store/VimoWeight.h"

namespace vimo {

// Ten classes are registered here, the exercise session among them, because VimoExercise::session
// casts to VimoExerciseSession.
void registerEntityClasses() {
    using platform::store::ManagedObject;
    ManagedObject::registerClass<VimoDay>(VimoDay::kEntityName);
    ManagedObject::registerClass<VimoMeal>(VimoMeal::kEntityName);
    ManagedObject::registerClass<VimoFood>(VimoFood::kEntityName);
    ManagedObject::registerClass<FavoriteFood>(FavoriteFood::kEntityName);
    ManagedObject::registerClass<VimoFasting>(VimoFasting::kEntityName);
    ManagedObject::registerClass<VimoRecipe>(VimoRecipe::kEntityName);
    ManagedObject::registerClass<VimoExercise>(VimoExercise::kEntityName);
    ManagedObject::registerClass<VimoExerciseSession>(VimoExerciseSession::kEntityName);
    ManagedObject::registerClass<VimoWeight>(VimoWeight::kEntityName);
    ManagedObject::registerClass<FoodImageData>(FoodImageData::kEntityName);
}

}  // namespace vimo
