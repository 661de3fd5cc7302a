/*
 * Builds the in-memory store behind EntityTest and its save-and-fault helper.
 */
#include "EntityTestStore.h"

#include "tests/support/TestBundle.h"

#include "platform/objectstore/ManagedObjectModel.h"
#include "platform/objectstore/PersistentStoreDescription.h"

namespace vimo::test {

using namespace platform::store;

EntityTest::EntityTest() {
    registerEntityClasses();
    // Because it is static, the model file is loaded once and shared by every test in the process.
    static auto model = ManagedObjectModel::initWithContentsOfURL(sourceDir() / "resources/model/VimoModel.momd");
    container_ = PersistentContainer::persistentContainerWithName("VimoModel", model);
    auto memory = PersistentStoreDescription::persistentStoreDescriptionWithURL("/dev/null");
    memory->setType(NSInMemoryStoreType);
    container_->setPersistentStoreDescriptions({memory});
    // Any error while adding the in-memory store fails the test here.
    container_->loadPersistentStoresWithCompletionHandler([](const PersistentStoreDescription&, const StoreError* error) {
        ASSERT_EQ(error, nullptr) << error->description();
    });
}

// Passing false drops the object's values, making it a fault that the next read fills from the
// store.
void EntityTest::saveAndReload(const ManagedObjectPtr& object) {
    context()->save();
    context()->refreshObject(object, false);
}

}  // namespace vimo::test
