/*
 * Implements the store fixture's teardown, which returns the simulated account service and the
 * store coordinator to no forced status, no error and no delays. Also writes the Strict model's
 * description into a given folder and returns that folder for a TestBundle's resources.
 */
#include "DatastoreFixture.h"

#include "platform/cloudaccount/CloudContainer.h"
#include "platform/objectstore/PersistentStoreCoordinator.h"

namespace vimo::test {

void DatastoreTest::TearDown() {
    platform::cloud::AccountService::setStatusForTesting(std::nullopt);
    platform::cloud::AccountService::setErrorForTesting(std::nullopt);
    platform::cloud::AccountService::setReplyDelayForTesting(std::chrono::milliseconds(0));
    platform::store::PersistentStoreCoordinator::setAdditionDelayForTesting(std::chrono::milliseconds(0));
}

std::filesystem::path strictModelFolder(const std::filesystem::path& parent) {
    writeFile(parent / "Strict.momd" / "model.json", R"({
      "name": "Strict",
      "configurations": {"Local": ["Item"], "Cloud": ["Item"]},
      "entities": [{"name": "Item", "attributes": [{"name": "name", "type": "string", "optional": false}]}]
    })");
    return parent;
}

}  // namespace vimo::test
