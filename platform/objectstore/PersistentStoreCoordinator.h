#pragma once

#include "ManagedObjectModel.h"
#include "PersistentStore.h"
#include "PersistentStoreDescription.h"
#include "StoreError.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::store {

class ManagedObjectContext;
struct SaveNotification;

// Owns the stores of one model and tells contexts where each entity lives.
// Additions asked for asynchronously run on a worker thread; anything that
// needs the stores (a context's fetch, count or save) waits while an addition
// is under way, so it never reads a half-opened store.
class PersistentStoreCoordinator : public std::enable_shared_from_this<PersistentStoreCoordinator> {
public:
    using Completion = std::function<void(const PersistentStoreDescription&, const StoreError* error)>;

    explicit PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model);
    ~PersistentStoreCoordinator();

    // May be none: every store addition then fails.
    const std::shared_ptr<const ManagedObjectModel>& managedObjectModel() const { return model_; }
    std::vector<PersistentStorePtr> persistentStores() const;

    // Adds the store now, on the calling thread; throws StoreError.
    PersistentStorePtr addPersistentStoreWithDescription(const PersistentStoreDescription& description);
    // Adds the store as its description asks (now, or on the worker thread) and reports the outcome.
    void addPersistentStoreWithDescription(const PersistentStoreDescriptionPtr& description, Completion completion);

    void waitForPendingAdditions() const;
    // Waits until every asynchronous addition of the process, completion
    // included, has finished: a test calls it before removing the folder of
    // a store that may still be opening.
    static void waitForAllAdditionsInProcess();

    // What a context's connection needs: the stores in order and, per entity
    // index of the model, the store holding it (-1: none). Waits for additions.
    struct Layout {
        uint64_t generation = 0;
        std::vector<PersistentStorePtr> stores;
        std::vector<int> storeOfEntity;
        static std::string schemaName(size_t storeIndex);
    };
    std::shared_ptr<const Layout> layout() const;

    // Contexts register to hear of each other's saves.
    void registerContext(const std::shared_ptr<ManagedObjectContext>& context);
    void didSave(const ManagedObjectContext* origin, const SaveNotification& notification);

    // Holds every asynchronous addition back this long before it starts.
    static void setAdditionDelayForTesting(std::chrono::milliseconds delay);

private:
    PersistentStorePtr add(const PersistentStoreDescription& description, uint64_t request);
    uint64_t nextRequest();
    void install(PersistentStorePtr store, uint64_t request);

    std::shared_ptr<const ManagedObjectModel> model_;
    mutable std::mutex mutex_;
    mutable std::condition_variable additionsDone_;
    int pendingAdditions_ = 0;
    std::shared_ptr<const Layout> layout_;
    uint64_t requests_ = 0;                // additions asked for so far
    std::vector<uint64_t> storeRequests_;  // per store of the layout, the request that added it
    std::vector<std::weak_ptr<ManagedObjectContext>> contexts_;
};

using PersistentStoreCoordinatorPtr = std::shared_ptr<PersistentStoreCoordinator>;

}  // namespace platform::store
