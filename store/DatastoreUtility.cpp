/*
 * Opens and holds the host app's object store. A shared instance builds either an on-disk
 * container, whose Local and Cloud SQLite stores live under the app group's Documents folder, or
 * an in-memory one, and then starts loading its stores without waiting. The container pointer and
 * the two lazily made background contexts sit behind one mutex. restart clears the contexts before
 * setup replaces the container, so later calls make new contexts from the new container. The Cloud
 * store gets cloud-sync options only when a blocking, time-limited account check reports the
 * account available.
 */
#include "DatastoreUtility.h"

#include "StoreFailure.h"
#include "StoreInfo.h"

#include "platform/cloudaccount/CloudContainer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

#include <chrono>

namespace vimo {

using namespace platform::store;
using platform::FileManager;
using platform::SystemLog;

// Separate holders, so the disk-backed and in-memory stores are two independent utilities that can
// exist side by side.
std::shared_ptr<DatastoreUtility> DatastoreUtility::shared() {
    static auto* instance = new platform::SharedInstance<DatastoreUtility>;  // never freed
    return instance->get([] { return initInMemoryStore(false); });
}

std::shared_ptr<DatastoreUtility> DatastoreUtility::sharedInMemory() {
    static auto* instance = new platform::SharedInstance<DatastoreUtility>;  // never freed
    return instance->get([] { return initInMemoryStore(true); });
}

// The container is made first because setupDefaultStore returns at once when there is none.
std::shared_ptr<DatastoreUtility> DatastoreUtility::initInMemoryStore(bool inMemoryStore) {
    auto utility = std::make_shared<DatastoreUtility>();
    if (inMemoryStore) utility->createInMemoryPersistentContainer();
    else utility->createPersistentContainer();
    utility->setupDefaultStore();
    return utility;
}

DatastoreUtility::ContextPtr DatastoreUtility::backgroundReadOnlyContext() {
    return backgroundContext(&DatastoreUtility::backgroundReadOnlyContext_);
}

DatastoreUtility::ContextPtr DatastoreUtility::backgroundReadWriteContext() {
    return backgroundContext(&DatastoreUtility::backgroundReadWriteContext_);
}

// Both background accessors share this, and the pointer-to-member picks which field to fill. Under
// the lock, an empty field gets a new background context that merges parent changes and lets its
// in-memory property values win conflicts. Without a container the field stays empty and null is
// returned.
DatastoreUtility::ContextPtr DatastoreUtility::backgroundContext(ContextPtr DatastoreUtility::*field) {
    std::lock_guard lock(mutex_);
    if (!(this->*field) && persistentContainer_) {
        auto context = persistentContainer_->newBackgroundContext();
        context->setAutomaticallyMergesChangesFromParent(true);
        context->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
        this->*field = context;
    }
    return this->*field;
}

void DatastoreUtility::setBackgroundReadOnlyContext(ContextPtr context) {
    std::lock_guard lock(mutex_);
    backgroundReadOnlyContext_ = std::move(context);
}

void DatastoreUtility::setBackgroundReadWriteContext(ContextPtr context) {
    std::lock_guard lock(mutex_);
    backgroundReadWriteContext_ = std::move(context);
}

DatastoreUtility::ContainerPtr DatastoreUtility::persistentContainer() const {
    std::lock_guard lock(mutex_);
    return persistentContainer_;
}

void DatastoreUtility::setPersistentContainer(ContainerPtr container) {
    std::lock_guard lock(mutex_);
    persistentContainer_ = std::move(container);
}

// Reads the container under the lock, then asks it for the view context outside the lock; null
// without a container.
DatastoreUtility::ContextPtr DatastoreUtility::mainContext() const {
    auto container = persistentContainer();
    return container ? container->viewContext() : nullptr;
}

void DatastoreUtility::setup() {
    setPersistentContainer(nullptr);
    createPersistentContainer();
    setupDefaultStore();
}

// The contexts are cleared first so the next background accessor builds them from the new
// container instead of handing back ones tied to the old.
void DatastoreUtility::restart() {
    setBackgroundReadWriteContext(nullptr);
    setBackgroundReadOnlyContext(nullptr);
    setup();
}

namespace {

std::shared_ptr<PersistentCloudKitContainer> makeContainer() {
    std::string modelName = storeinfo::dataModelName();
    auto modelPath = platform::Bundle::mainBundle()->pathForResource(modelName, "momd");
    // Without the compiled model resource in the main bundle, the model is null and the container
    // is made with a null model.
    auto model = modelPath ? ManagedObjectModel::initWithContentsOfURL(*modelPath) : nullptr;
    return PersistentCloudKitContainer::persistentContainerWithName(storeinfo::infoString("PersistentContainerName"),
                                                                    model);
}

PersistentStoreDescriptionPtr storeDescription(const std::filesystem::path& url, const std::string& configuration) {
    auto description = PersistentStoreDescription::persistentStoreDescriptionWithURL(url);
    description->setConfiguration(configuration);
    description->setShouldMigrateStoreAutomatically(true);
    description->setShouldInferMappingModelAutomatically(true);
    // Stores are added in the background, so loading returns before they are ready; migration with
    // an inferred mapping runs by itself.
    description->setShouldAddStoreAsynchronously(true);
    return description;
}

}  // namespace

void DatastoreUtility::createPersistentContainer() {
    std::string modelName = storeinfo::dataModelName();
    auto container = makeContainer();
    // Set before the folder check, so even when the folder cannot be made the container stays in
    // place, just without these descriptions.
    setPersistentContainer(container);

    auto fileManager = FileManager::defaultManager();
    auto group = storeinfo::appGroupFolder();
    if (!group || !fileManager->fileExistsAtPath(*group / "Documents")) {
        // Prefilled so the log line has a message even when the group folder is unknown and
        // creation is never tried.
        platform::Error error{platform::Error::kFileNoSuchFile, platform::Error::kCocoaDomain,
                              "The app-group container is not available."};
        if (!group || !fileManager->createDirectoryAtPath(*group / "Documents", true, &error)) {
            SystemLog::write(platform::format("Failed to create Documents directory: %@", {error.description()}));
            return;
        }
    }

    // File names come from the model name, e.g. a model Foo gives Documents/FooLocal.sqlite and
    // Documents/Foo.sqlite.
    auto local = storeDescription(*group / platform::format("Documents/%@Local.sqlite", {modelName}), "Local");
    auto cloud = storeDescription(*group / platform::format("Documents/%@.sqlite", {modelName}), "Cloud");
    // Only the Cloud store tracks history and posts remote-change notifications.
    cloud->setOption(platform::Value(true), NSPersistentStoreRemoteChangeNotificationPostOptionKey);
    cloud->setOption(platform::Value(true), NSPersistentHistoryTrackingKey);

    std::string cloudIdentifier = storeinfo::infoString("CloudContainerIdentifier");
    auto options = CloudKitContainerOptions::initWithContainerIdentifier(cloudIdentifier);
    // Blocks for up to five seconds; any status other than Available, a timeout included, leaves
    // the Cloud store without cloud-sync options.
    int64_t status = fetchAccountStatusSynchronouslyForContainer(cloudIdentifier);
    if (status == static_cast<int64_t>(platform::cloud::AccountStatus::Available)) cloud->setCloudKitContainerOptions(options);
    else cloud->setCloudKitContainerOptions(std::nullopt);

    container->setPersistentStoreDescriptions({local, cloud});
}

int64_t DatastoreUtility::fetchAccountStatusSynchronouslyForContainer(const std::string& containerIdentifier) {
    // Shared with the answer, which may come after the wait is over.
    struct Answer {
        std::mutex mutex;
        int64_t status = 0;
        std::optional<platform::Error> error;
        platform::Semaphore semaphore{0};
    };
    auto answer = std::make_shared<Answer>();
    platform::cloud::CloudContainer::containerWithIdentifier(containerIdentifier)
        ->accountStatusWithCompletionHandler(
            [answer](platform::cloud::AccountStatus status, const std::optional<platform::Error>& error) {
                {
                    std::lock_guard lock(answer->mutex);
                    answer->status = static_cast<int64_t>(status);
                    answer->error = error;
                }
                answer->semaphore.signal();
            });
    // 5,000,000,000 nanoseconds is five seconds; on timeout, whatever the callback later stores is
    // never read.
    if (!answer->semaphore.waitFor(std::chrono::nanoseconds(5'000'000'000))) {
        SystemLog::write("[CloudKit] accountStatusWithCompletionHandler timed out.");
        return 0;
    }
    std::lock_guard lock(answer->mutex);
    // An error is only logged; the status that came with it is still returned.
    if (answer->error)
        SystemLog::write(platform::format("[CloudKit] accountStatus error: %@", {answer->error->description()}));
    return answer->status;
}

void DatastoreUtility::createInMemoryPersistentContainer() {
    auto container = makeContainer();
    setPersistentContainer(container);
    // The store type is set to in-memory, so its contents last only as long as the process.
    auto memory = PersistentStoreDescription::persistentStoreDescriptionWithURL("/dev/null");
    memory->setType(NSInMemoryStoreType);
    container->setPersistentStoreDescriptions({memory});
}

void DatastoreUtility::setupDefaultStore() {
    auto container = persistentContainer();
    if (!container) return;
    // Called for each store; a load error in either the Local or the Cloud store goes to
    // unresolvedError.
    container->loadPersistentStoresWithCompletionHandler([](const PersistentStoreDescription&, const StoreError* error) {
        if (error) unresolvedError(*error);
    });
    // The stores are being added meanwhile; nothing here waits for them.
    container->viewContext()->setAutomaticallyMergesChangesFromParent(true);
    container->viewContext()->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
}

void DatastoreUtility::logError(const StoreError*, const std::string&) {}

}  // namespace vimo
