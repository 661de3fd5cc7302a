#pragma once

#include "platform/foundation/Number.h"
#include "platform/objectstore/PersistentContainer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

// The host app's object store, opened from the app-group container: the
// on-disk container with its "Local" and "Cloud" stores (or an in-memory one),
// its main context and two background contexts, with fetch, count, insert,
// delete, save, batch-deletion and backup operations. Failures are logged and
// answered with empty results; a store that cannot be loaded, or a main
// context that cannot be saved, stops the process.
class DatastoreUtility : public std::enable_shared_from_this<DatastoreUtility> {
public:
    using ManagedObjectPtr = platform::store::ManagedObjectPtr;
    using ContextPtr = platform::store::ManagedObjectContextPtr;
    using ContainerPtr = std::shared_ptr<platform::store::PersistentCloudKitContainer>;
    using PredicatePtr = platform::store::PredicatePtr;
    using SortDescriptors = std::vector<platform::store::SortDescriptor>;
    using Objects = std::vector<ManagedObjectPtr>;
    using UpdateBlock = std::function<void(const ManagedObjectPtr& object)>;
    using Block = std::function<void()>;
    using CompletionBlock = std::function<void(bool success)>;

    // The process-wide instances, made on first use and never freed.
    static std::shared_ptr<DatastoreUtility> shared();
    static std::shared_ptr<DatastoreUtility> sharedInMemory();
    static std::shared_ptr<DatastoreUtility> initInMemoryStore(bool inMemoryStore);

    // Made on first use from the current container; none without a container.
    ContextPtr backgroundReadOnlyContext();
    void setBackgroundReadOnlyContext(ContextPtr context);
    ContextPtr backgroundReadWriteContext();
    void setBackgroundReadWriteContext(ContextPtr context);
    ContainerPtr persistentContainer() const;
    void setPersistentContainer(ContainerPtr container);

    void setup();
    void restart();
    void createPersistentContainer();
    void createInMemoryPersistentContainer();
    // The cloud account status (1: available); 0 when no answer came within 5 seconds.
    int64_t fetchAccountStatusSynchronouslyForContainer(const std::string& containerIdentifier);
    void setupDefaultStore();

    // Main context, on the calling thread.
    Objects fetchObjectsWithEntityName(const std::string& entityName, const PredicatePtr& predicate,
                                       const SortDescriptors& sortDescriptors,
                                       const std::optional<platform::Number>& fetchLimit, bool isReturnsObjectsAsFaults);
    Objects fetchObjectsWithEntityName(const std::string& entityName, const PredicatePtr& predicate,
                                       const SortDescriptors& sortDescriptors);
    Objects fetchObjectsAsFaults(bool faults, const std::string& entityName, const PredicatePtr& predicate,
                                 const SortDescriptors& sortDescriptors);
    uint64_t countObjectsWithEntityName(const std::string& entityName, const PredicatePtr& predicate);
    Objects getLastObject(const std::string& entityName);
    ManagedObjectPtr insertNewObjectWithEntityName(const std::string& entityName, const UpdateBlock& updateBlock);
    ManagedObjectPtr objectWithID(const platform::store::ObjectID& objectID);
    void deleteObject(const ManagedObjectPtr& object);
    void saveContext();

    // On a given context.
    Objects fetchObjectsWithContext(const ContextPtr& context, const std::string& entityName,
                                    const PredicatePtr& predicate, const SortDescriptors& sortDescriptors,
                                    const std::optional<platform::Number>& fetchLimit, bool isReturnsObjectsAsFaults);
    uint64_t countObjectsWithContext(const ContextPtr& context, const std::string& entityName,
                                     const PredicatePtr& predicate);
    ManagedObjectPtr insertNewObjectWithContext(const ContextPtr& context, const std::string& entityName,
                                                const UpdateBlock& updateBlock);
    void logError(const platform::store::StoreError* error, const std::string& message);

    // Background contexts: the perform operations run on the context's queue,
    // the others on the calling thread and never on the main thread.
    void backgroundPerform(Block block, Block completion);
    void backgroundReadOnlyPerform(Block block, Block completion);
    ManagedObjectPtr backgroundCreateEntity(const std::string& entityName);
    void backgroundDeleteEntity(const ManagedObjectPtr& object);
    // None on the main thread.
    std::optional<Objects> backgroundFetchEntity(const std::string& entityName, const PredicatePtr& predicate,
                                                 const SortDescriptors& sortDescriptors);
    std::optional<Objects> backgroundReadOnlyFetchEntity(const std::string& entityName, const PredicatePtr& predicate,
                                                         const SortDescriptors& sortDescriptors);
    ManagedObjectPtr backgroundFetchObjectWithObjectID(const platform::store::ObjectID& objectID);

    // Copies of the "Cloud" store's files under "Documents/Backup".
    bool isPreParseDBBackuped();
    // "" when every step worked, else the description of the last error.
    std::string backupDBBeforeParseActivated();
    void manuallyMigrateDB(const CompletionBlock& completion);

    // Deletes every object of the model, entity by entity, in batches of 100.
    void deleteAllData(const CompletionBlock& completion);
    void deleteAll(const std::string& entityName);

private:
    ContextPtr mainContext() const;
    ContextPtr backgroundContext(ContextPtr DatastoreUtility::*field);
    void backgroundPerform(const ContextPtr& context, Block block, Block completion, const char* saveErrorFormat);
    std::optional<Objects> backgroundFetch(const ContextPtr& context, const std::string& entityName,
                                           const PredicatePtr& predicate, const SortDescriptors& sortDescriptors);

    // The fields are plain properties; the mutex only keeps threads from
    // reading one while another writes it.
    mutable std::mutex mutex_;
    ContextPtr backgroundReadOnlyContext_;
    ContextPtr backgroundReadWriteContext_;
    ContainerPtr persistentContainer_;
};

}  // namespace vimo
