#pragma once

#include "store/VimoEntity.h"

#include "platform/objectstore/ManagedObjectContext.h"
#include "platform/objectstore/PersistentContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace vimo::test {

// The app's data model in an in-memory store, with the entity classes
// registered, so that a test builds exactly the objects it needs.
class EntityTest : public ::testing::Test {
protected:
    EntityTest();

    template <class T>
    std::shared_ptr<T> insert() {
        auto object = std::dynamic_pointer_cast<T>(context()->insertNewObjectForEntityForName(T::kEntityName));
        EXPECT_NE(object, nullptr) << T::kEntityName << " did not come as its class";
        return object;
    }
    // A plain object of an entity that has no class here (MealPlan, Water, …).
    platform::store::ManagedObjectPtr insertPlain(const char* entityName) {
        return context()->insertNewObjectForEntityForName(entityName);
    }
    // Saves, then turns the object back into a fault, so that the next read
    // comes from the store.
    void saveAndReload(const platform::store::ManagedObjectPtr& object);

    const platform::store::ManagedObjectContextPtr& context() const { return container_->viewContext(); }

private:
    platform::store::PersistentContainerPtr container_;
};

}  // namespace vimo::test
