#pragma once

#include "ManagedObjectContext.h"
#include "ManagedObjectModel.h"
#include "PersistentStoreCoordinator.h"
#include "PersistentStoreDescription.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::store {

// A model, its coordinator, the descriptions of the stores to add and the main
// (view) context. A new container has one description: "<name>.sqlite" in the
// default directory.
class PersistentContainer {
public:
    static std::shared_ptr<PersistentContainer> persistentContainerWithName(
        std::string name, std::shared_ptr<const ManagedObjectModel> model);
    virtual ~PersistentContainer() = default;

    // $XDG_DATA_HOME/object-stores, else ~/.local/share/object-stores.
    static std::filesystem::path defaultDirectoryURL();

    const std::string& name() const { return name_; }
    const std::shared_ptr<const ManagedObjectModel>& managedObjectModel() const { return model_; }
    const PersistentStoreCoordinatorPtr& persistentStoreCoordinator() const { return coordinator_; }

    const std::vector<PersistentStoreDescriptionPtr>& persistentStoreDescriptions() const { return descriptions_; }
    void setPersistentStoreDescriptions(std::vector<PersistentStoreDescriptionPtr> descriptions) {
        descriptions_ = std::move(descriptions);
    }

    // Adds a store for each description, in order; the completion hears of
    // each (on a worker thread for those added asynchronously).
    void loadPersistentStoresWithCompletionHandler(const PersistentStoreCoordinator::Completion& completion);

    // Main-queue context, made with the container.
    const ManagedObjectContextPtr& viewContext() const { return viewContext_; }
    ManagedObjectContextPtr newBackgroundContext();

protected:
    PersistentContainer(std::string name, std::shared_ptr<const ManagedObjectModel> model);

private:
    std::string name_;
    std::shared_ptr<const ManagedObjectModel> model_;
    PersistentStoreCoordinatorPtr coordinator_;
    std::vector<PersistentStoreDescriptionPtr> descriptions_;
    ManagedObjectContextPtr viewContext_;
};

// The container kind whose stores may mirror to a cloud container (see
// CloudKitContainerOptions); it behaves as a plain container here.
class PersistentCloudKitContainer : public PersistentContainer {
public:
    static std::shared_ptr<PersistentCloudKitContainer> persistentContainerWithName(
        std::string name, std::shared_ptr<const ManagedObjectModel> model);

protected:
    using PersistentContainer::PersistentContainer;
};

using PersistentContainerPtr = std::shared_ptr<PersistentContainer>;

}  // namespace platform::store
