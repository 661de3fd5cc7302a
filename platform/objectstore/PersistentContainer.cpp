/*
 * Builds a container around one model. The constructor makes a coordinator for that model, one
 * SQLite description named after the container in the default directory, and a main-queue view
 * context on that coordinator. Loading hands each description, in order, to the same coordinator,
 * creating the default folder first. Background contexts are further contexts on that coordinator.
 */
#include "PersistentContainer.h"

#include <cstdlib>

namespace platform::store {

std::filesystem::path PersistentContainer::defaultDirectoryURL() {
    // A set, non-empty XDG_DATA_HOME wins, so "/data" gives "/data/object-stores". Otherwise HOME,
    // or "/tmp" when HOME is unset or empty, is joined with ".local/share/object-stores".
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "object-stores";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/object-stores";
}

PersistentContainer::PersistentContainer(std::string name, std::shared_ptr<const ManagedObjectModel> model)
    : name_(std::move(name)),
      model_(std::move(model)),
      coordinator_(std::make_shared<PersistentStoreCoordinator>(model_)) {
    descriptions_.push_back(
        PersistentStoreDescription::persistentStoreDescriptionWithURL(defaultDirectoryURL() / (name_ + ".sqlite")));
    viewContext_ = ManagedObjectContext::initWithConcurrencyType(ConcurrencyType::MainQueue, coordinator_);
}

std::shared_ptr<PersistentContainer> PersistentContainer::persistentContainerWithName(
    std::string name, std::shared_ptr<const ManagedObjectModel> model) {
    // Uses new rather than make_shared, which cannot reach the protected constructor.
    return std::shared_ptr<PersistentContainer>(new PersistentContainer(std::move(name), std::move(model)));
}

std::shared_ptr<PersistentCloudKitContainer> PersistentCloudKitContainer::persistentContainerWithName(
    std::string name, std::shared_ptr<const ManagedObjectModel> model) {
    return std::shared_ptr<PersistentCloudKitContainer>(
        new PersistentCloudKitContainer(std::move(name), std::move(model)));
}

void PersistentContainer::loadPersistentStoresWithCompletionHandler(
    const PersistentStoreCoordinator::Completion& completion) {
    for (const auto& description : descriptions_) {
        // The default location's folder is the platform's to make; any other
        // store's folder is its owner's.
        if (description->type() == NSSQLiteStoreType && description->url().parent_path() == defaultDirectoryURL()) {
            // A failure to create the folder is dropped here; the addition below runs either way.
            std::error_code ignored;
            std::filesystem::create_directories(description->url().parent_path(), ignored);
        }
        coordinator_->addPersistentStoreWithDescription(description, completion);
    }
}

ManagedObjectContextPtr PersistentContainer::newBackgroundContext() {
    return ManagedObjectContext::initWithConcurrencyType(ConcurrencyType::PrivateQueue, coordinator_);
}

}  // namespace platform::store
