/*
 * Adds stores to one model's coordinator and publishes them as an immutable Layout snapshot that
 * connections read. Each addition takes a request number when it is asked for. Synchronous
 * additions run on the caller; asynchronous ones each run on a detached thread of their own.
 * install() places every finished store by its request number and recomputes which store holds
 * each entity. layout() blocks while this coordinator has additions pending, a process-wide
 * counter lets tests wait for every addition, and weakly held contexts hear of each other's saves.
 */
#include "PersistentStoreCoordinator.h"

#include "Database.h"
#include "ManagedObjectContext.h"
#include "StoreFile.h"
#include "StoreSchema.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessState.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace platform::store {

namespace {
std::atomic<int64_t> gAdditionDelayMs{0};
// Exists only so the reset hook is registered during static initialisation; a process reset puts
// the test delay back to zero.
const bool gDelayRegistered = ProcessState::onReset([] { gAdditionDelayMs = 0; });
// Asynchronous additions still running anywhere in the process, completions included.
std::mutex gInFlightMutex;
std::condition_variable gInFlightDone;
int gInFlight = 0;
// Together with the process id, gives each in-memory store a database name that no other store in
// this process has.
std::atomic<uint64_t> gMemoryStoreCounter{0};
}  // namespace

void PersistentStoreCoordinator::setAdditionDelayForTesting(std::chrono::milliseconds delay) {
    gAdditionDelayMs = delay.count();
}

std::string PersistentStoreCoordinator::Layout::schemaName(size_t storeIndex) {
    // Index 0 is SQLite's "main" schema; later stores are "s1", "s2" and so on, so index 3 gives
    // "s3".
    return storeIndex == 0 ? "main" : "s" + std::to_string(storeIndex);
}

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model)
    : model_(std::move(model)), layout_(std::make_shared<Layout>()) {}

PersistentStoreCoordinator::~PersistentStoreCoordinator() = default;

std::vector<PersistentStorePtr> PersistentStoreCoordinator::persistentStores() const {
    std::lock_guard lock(mutex_);
    return layout_->stores;
}

PersistentStorePtr PersistentStoreCoordinator::add(const PersistentStoreDescription& description, uint64_t request) {
    if (!model_) throw StoreError(StoreErrorCode::InvalidModel, "Cannot create a store without a managed object model");
    if (!model_->hasConfiguration(description.configuration()))
        throw StoreError(StoreErrorCode::InvalidArgument,
                         "The model has no configuration named " + description.configuration());
    // Schema migration is allowed only when both flags are set; clearing either one turns it off.
    bool migrate = description.shouldMigrateStoreAutomatically() && description.shouldInferMappingModelAutomatically();
    auto entities = model_->entitiesForConfiguration(description.configuration());
    OpenedStoreFile opened;
    if (description.type() == NSSQLiteStoreType) {
        if (description.url().empty()) throw StoreError(StoreErrorCode::StoreOpenFailed, "A store needs a URL");
        opened = openStoreFile(description.url(), *model_, entities, migrate);
    } else if (description.type() == NSInMemoryStoreType) {
        // A named in-memory database, so that every context's connection reaches the same one.
        opened.uri = "file:/platform-store-" + std::to_string(getpid()) + "-" + std::to_string(++gMemoryStoreCounter) +
                     "?vfs=memdb";
        // The keeper connection holds the named database open for the store's life; the schema is
        // prepared through it before the store object exists.
        opened.keeper = std::make_unique<Database>(opened.uri);
        schema::prepare(*opened.keeper, *model_, entities, migrate);
    } else {
        throw StoreError(StoreErrorCode::InvalidStoreType, "Unsupported store type " + description.type());
    }
    std::string identifier = schema::storeIdentifier(*opened.keeper);
    auto store = std::make_shared<PersistentStore>(identifier, description.type(), description.configuration(),
                                                   description.url(), description.options(), std::move(opened.uri),
                                                   opened.access, std::move(opened.keeper));
    install(store, request);
    return store;
}

PersistentStorePtr PersistentStoreCoordinator::addPersistentStoreWithDescription(
    const PersistentStoreDescription& description) {
    return add(description, nextRequest());
}

uint64_t PersistentStoreCoordinator::nextRequest() {
    std::lock_guard lock(mutex_);
    // Post-increment: the first request is 0, the next is 1, and each number is given out once
    // under the lock.
    return requests_++;
}

// Stores take their places in the order they were asked for, however their
// additions finish, so that each keeps the same schema name on every run.
void PersistentStoreCoordinator::install(PersistentStorePtr store, uint64_t request) {
    std::lock_guard lock(mutex_);
    // Copy-on-write: whoever holds the previous Layout keeps an unchanged snapshot, and the
    // generation rises by one per installed store.
    auto next = std::make_shared<Layout>(*layout_);
    next->generation = layout_->generation + 1;
    // Example: if stores are already placed for requests {0, 2} and request 1 finishes last, place
    // is index 1, so the new store goes between them.
    auto place = std::upper_bound(storeRequests_.begin(), storeRequests_.end(), request);
    next->stores.insert(next->stores.begin() + (place - storeRequests_.begin()), std::move(store));
    storeRequests_.insert(place, request);
    // Rebuilt from scratch each time. An entity goes to the first store, in layout order, whose
    // configuration lists it, and stays -1 if none does.
    next->storeOfEntity.assign(model_->entities().size(), -1);
    for (size_t s = 0; s < next->stores.size(); ++s) {
        auto names = model_->entitiesForConfiguration(next->stores[s]->configurationName());
        std::set<std::string> held(names.begin(), names.end());
        for (const auto& entity : model_->entities())
            if (next->storeOfEntity[entity->index] < 0 && held.count(entity->name))
                next->storeOfEntity[entity->index] = static_cast<int>(s);
    }
    layout_ = std::move(next);
}

void PersistentStoreCoordinator::addPersistentStoreWithDescription(const PersistentStoreDescriptionPtr& description,
                                                                  Completion completion) {
    // The request number is taken now, on the caller's thread, so placement follows the order of
    // asking even when a later addition finishes first.
    auto attempt = [request = nextRequest()](PersistentStoreCoordinator& self, const PersistentStoreDescription& d) {
        try {
            self.add(d, request);
            return std::optional<StoreError>();
        } catch (const StoreError& error) {
            return std::optional<StoreError>(error);
        } catch (const std::exception& error) {
            return std::optional<StoreError>(StoreError(StoreErrorCode::StoreOpenFailed, error.what()));
        }
    };
    if (!description->shouldAddStoreAsynchronously()) {
        auto error = attempt(*this, *description);
        // The error pointer is valid only during the completion call, which here runs on the
        // calling thread.
        if (completion) completion(*description, error ? &*error : nullptr);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Both counters rise before the thread starts, so a wait begun right after this call
        // already sees the addition.
        ++pendingAdditions_;
    }
    {
        std::lock_guard lock(gInFlightMutex);
        ++gInFlight;
    }
    // A thread of its own per addition: a completion that uses the store must
    // not wait behind another addition queued after it.
    platform::detachThread([self = shared_from_this(), description, completion, attempt] {
        if (int64_t delay = gAdditionDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        auto error = attempt(*self, *description);
        {
            std::lock_guard lock(self->mutex_);
            // The pending count is cleared and waiters are woken before the completion runs, so a
            // completion that calls layout() is not left waiting on its own addition.
            --self->pendingAdditions_;
        }
        self->additionsDone_.notify_all();
        if (completion) completion(*description, error ? &*error : nullptr);
        {
            // The process-wide count drops only after the completion, so
            // waitForAllAdditionsInProcess also covers completion code.
            std::lock_guard lock(gInFlightMutex);
            --gInFlight;
        }
        gInFlightDone.notify_all();
    });
}

void PersistentStoreCoordinator::waitForAllAdditionsInProcess() {
    std::unique_lock lock(gInFlightMutex);
    gInFlightDone.wait(lock, [] { return gInFlight == 0; });
}

void PersistentStoreCoordinator::waitForPendingAdditions() const {
    std::unique_lock lock(mutex_);
    additionsDone_.wait(lock, [&] { return pendingAdditions_ == 0; });
}

std::shared_ptr<const PersistentStoreCoordinator::Layout> PersistentStoreCoordinator::layout() const {
    std::unique_lock lock(mutex_);
    additionsDone_.wait(lock, [&] { return pendingAdditions_ == 0; });
    return layout_;
}

void PersistentStoreCoordinator::registerContext(const std::shared_ptr<ManagedObjectContext>& context) {
    std::lock_guard lock(mutex_);
    std::erase_if(contexts_, [](const auto& weak) { return weak.expired(); });
    contexts_.push_back(context);
}

void PersistentStoreCoordinator::didSave(const ManagedObjectContext* origin, const SaveNotification& notification) {
    std::vector<std::shared_ptr<ManagedObjectContext>> listeners;
    {
        // Listeners are collected under the lock but merged outside it, so a merge can call back
        // into the coordinator without deadlocking on mutex_; the saving context itself is
        // skipped.
        std::lock_guard lock(mutex_);
        for (const auto& weak : contexts_)
            if (auto context = weak.lock(); context && context.get() != origin) listeners.push_back(context);
    }
    for (const auto& context : listeners)
        if (context->automaticallyMergesChangesFromParent()) context->mergeChangesFromSave(notification);
}

}  // namespace platform::store
