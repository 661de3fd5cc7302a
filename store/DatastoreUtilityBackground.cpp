// Background contexts and batch deletion on the main context.
#include "DatastoreUtility.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

namespace vimo {

using namespace platform::store;
using platform::SystemLog;

// Runs the block on the context's own queue, saves the context if the block left changes, then
// runs the completion; the completion runs whether or not the save succeeds. The closure may run
// after this returns, so saveErrorFormat must outlive it; both callers pass string literals.
void DatastoreUtility::backgroundPerform(const ContextPtr& context, Block block, Block completion,
                                         const char* saveErrorFormat) {
    if (!context) {
        // Without a container there is no queue to run on; a caller waiting
        // for the completion must still hear back.
        SystemLog::write("Error: Background context is unavailable without a persistent container");
        if (completion) completion();
        return;
    }
    // The closure holds its own copy of the context pointer and takes over the block and
    // completion, so none of the caller's values are needed once the closure is queued.
    context->perform([context, block = std::move(block), completion = std::move(completion), saveErrorFormat] {
        if (block) block();
        // A block that changes nothing causes no save and no log entry.
        if (context->hasChanges()) {
            try {
                context->save();
            } catch (const StoreError& error) {
                // The store error's description replaces the %@ in the caller's format, so each
                // wrapper's log line tells which context failed.
                SystemLog::write(platform::format(saveErrorFormat, {error.description()}));
            }
        }
        if (completion) completion();
    });
}

// Work on the read-write background context; a failed save is logged as a background context
// error.
void DatastoreUtility::backgroundPerform(Block block, Block completion) {
    backgroundPerform(backgroundReadWriteContext(), std::move(block), std::move(completion),
                      "Error: Background context saving error: %@");
}

// Runs on the read-only context through the same path, so anything the block does change is still
// saved; a failure there is logged under the charts message.
void DatastoreUtility::backgroundReadOnlyPerform(Block block, Block completion) {
    backgroundPerform(backgroundReadOnlyContext(), std::move(block), std::move(completion),
                      "Error: Background charts context saving error: %@");
}

DatastoreUtility::ManagedObjectPtr DatastoreUtility::backgroundCreateEntity(const std::string& entityName) {
    // Creation is refused on the main thread and gives null, so a caller cannot tell this refusal
    // from an unknown entity or a missing context except by the log.
    if (platform::isMainThread()) {
        SystemLog::write("Error: Attempt to create object in the background context in the main thread!");
        return nullptr;
    }
    // No update block, so the object comes back empty; the insert is only saved when that context
    // is next saved.
    return insertNewObjectWithContext(backgroundReadWriteContext(), entityName, nullptr);
}

void DatastoreUtility::backgroundDeleteEntity(const ManagedObjectPtr& object) {
    if (platform::isMainThread()) {
        SystemLog::write("Error: Attempt to do a background delete in the main thread!");
        return;
    }
    auto context = backgroundReadWriteContext();
    // A null object or missing context is ignored without a log line, unlike the main-thread
    // refusal above.
    if (!object || !context) return;
    try {
        // The deletion is only recorded in the context; it reaches the store when the context is
        // saved, for instance by backgroundPerform after its block.
        context->deleteObject(object);
    } catch (const StoreError&) {
        // an object of another context stays where it is
    }
}

std::optional<DatastoreUtility::Objects> DatastoreUtility::backgroundFetch(const ContextPtr& context,
                                                                           const std::string& entityName,
                                                                           const PredicatePtr& predicate,
                                                                           const SortDescriptors& sortDescriptors) {
    // nullopt marks the main-thread refusal; every other failure, including a null context, gives
    // an empty list instead.
    if (platform::isMainThread()) {
        SystemLog::write("Error: Attempt to do a background fetch in the main thread!");
        return std::nullopt;
    }
    // No fetch limit, and objects come back with their values loaded rather than as faults.
    return fetchObjectsWithContext(context, entityName, predicate, sortDescriptors, std::nullopt, false);
}

std::optional<DatastoreUtility::Objects> DatastoreUtility::backgroundFetchEntity(
    const std::string& entityName, const PredicatePtr& predicate, const SortDescriptors& sortDescriptors) {
    // On the main thread a null context is passed, so backgroundFetch logs and returns nullopt
    // without the background context ever being asked for.
    if (platform::isMainThread()) return backgroundFetch(nullptr, entityName, predicate, sortDescriptors);
    return backgroundFetch(backgroundReadWriteContext(), entityName, predicate, sortDescriptors);
}

std::optional<DatastoreUtility::Objects> DatastoreUtility::backgroundReadOnlyFetchEntity(
    const std::string& entityName, const PredicatePtr& predicate, const SortDescriptors& sortDescriptors) {
    if (platform::isMainThread()) return backgroundFetch(nullptr, entityName, predicate, sortDescriptors);
    // Same as backgroundFetchEntity, but reads through the read-only context.
    return backgroundFetch(backgroundReadOnlyContext(), entityName, predicate, sortDescriptors);
}

DatastoreUtility::ManagedObjectPtr DatastoreUtility::backgroundFetchObjectWithObjectID(const ObjectID& objectID) {
    if (platform::isMainThread()) {
        SystemLog::write("Error: Attempt to do a background fetch in the main thread!");
        return nullptr;
    }
    auto context = backgroundReadWriteContext();
    if (!context) return nullptr;
    try {
        // Unlike a plain lookup by ID, this throws when the object cannot be found, which is
        // logged and turned into null.
        return context->existingObjectWithID(objectID);
    } catch (const StoreError& error) {
        SystemLog::write(platform::format("Error: Cannot find object in background context: %@", {error.description()}));
        return nullptr;
    }
}

// Empties every entity of the container's model through the main context, then saves it; the
// completion always receives true, even with no container or after failed saves.
void DatastoreUtility::deleteAllData(const CompletionBlock& completion) {
    auto container = persistentContainer();
    auto model = container ? container->managedObjectModel() : nullptr;
    if (model)
        for (const auto& entity : model->entities()) deleteAll(entity->name);
    // Each batch in deleteAll is already saved; this catches deletions left pending by a failed
    // batch save, and a failure here goes to unresolvedError.
    saveContext();
    if (completion) completion(true);
}

// Deletes every object of one entity through the main context in fetched batches, saving after
// each batch, until a fetch comes back empty or fails.
void DatastoreUtility::deleteAll(const std::string& entityName) {
    auto context = mainContext();
    if (!context) return;
    // Contexts here keep no undo history, so there is none to switch off first.
    auto request = FetchRequest::fetchRequestWithEntityName(entityName);
    // Deleting needs only the objects' identities, so their property values are not read.
    request.includesPropertyValues = false;
    // With 250 rows the batches hold 100, 100 and 50 objects, and the fourth fetch comes back
    // empty and ends the loop: four fetches, three saves.
    request.fetchLimit = 100;
    // Captures by reference; the request and context outlive every call because the loop below is
    // the only user.
    auto nextBatch = [&]() -> Objects {
        try {
            return context->executeFetchRequest(request);
        } catch (const StoreError&) {
            return {};
        }
    };
    // Objects deleted but not saved are left out of the next batch, so a
    // batch that fails to save does not come back and the loop ends.
    for (Objects batch = nextBatch(); !batch.empty(); batch = nextBatch()) {
        for (const auto& object : batch) context->deleteObject(object);
        try {
            context->save();
        } catch (const StoreError& error) {
            // A failed save is logged and the loop goes on to the next batch.
            SystemLog::write(platform::format("Error deleting %@ - error:%@", {entityName, error.description()}));
        }
    }
}

}  // namespace vimo
