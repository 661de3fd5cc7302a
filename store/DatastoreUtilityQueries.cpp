// The main-context operations and the operations on a given context.
#include "DatastoreUtility.h"

#include "StoreFailure.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SystemLog.h"

namespace vimo {

using namespace platform::store;
using platform::SystemLog;

// Any failure, from a null context to a store error in either run, gives an empty list, so callers
// cannot tell an error from no matches.
DatastoreUtility::Objects DatastoreUtility::fetchObjectsWithContext(const ContextPtr& context,
                                                                    const std::string& entityName,
                                                                    const PredicatePtr& predicate,
                                                                    const SortDescriptors& sortDescriptors,
                                                                    const std::optional<platform::Number>& fetchLimit,
                                                                    bool isReturnsObjectsAsFaults) {
    if (!context) return {};
    auto request = FetchRequest::fetchRequestWithEntityName(entityName);
    // The limit comes from the Number's integer value; a limit of 5 returns at most 5 objects.
    if (fetchLimit) request.fetchLimit = static_cast<uint64_t>(fetchLimit->integerValue());
    if (predicate) {
        request.predicate = predicate;
        // A trial run, so that a predicate the entity cannot answer gives an
        // empty result instead of failing the real one. Its result is thrown
        // away, so it may as well be sorted as the real one and skip the
        // rows' values: it then walks the same index as the real run (a
        // limit stops it early) and reads no row that the real run does not
        // read anyway. A sort key the entity lacks fails either run alike.
        request.sortDescriptors = sortDescriptors;
        request.includesPropertyValues = false;
        try {
            context->executeFetchRequest(request);
        } catch (const StoreError&) {
            return {};
        }
        // Values are read again for the real run, which reuses the same request with its predicate
        // and limit.
        request.includesPropertyValues = true;
    }
    // Set again here because the no-predicate path skips the branch above.
    request.sortDescriptors = sortDescriptors;
    // True leaves the objects as faults whose values are read on first use; false loads them now.
    request.returnsObjectsAsFaults = isReturnsObjectsAsFaults;
    try {
        return context->executeFetchRequest(request);
    } catch (const StoreError&) {
        return {};
    }
}

DatastoreUtility::Objects DatastoreUtility::fetchObjectsWithEntityName(const std::string& entityName,
                                                                       const PredicatePtr& predicate,
                                                                       const SortDescriptors& sortDescriptors,
                                                                       const std::optional<platform::Number>& fetchLimit,
                                                                       bool isReturnsObjectsAsFaults) {
    // Full form: main context, with the caller's limit and fault choice.
    return fetchObjectsWithContext(mainContext(), entityName, predicate, sortDescriptors, fetchLimit,
                                   isReturnsObjectsAsFaults);
}

DatastoreUtility::Objects DatastoreUtility::fetchObjectsWithEntityName(const std::string& entityName,
                                                                       const PredicatePtr& predicate,
                                                                       const SortDescriptors& sortDescriptors) {
    // No limit, and objects come back as faults.
    return fetchObjectsWithContext(mainContext(), entityName, predicate, sortDescriptors, std::nullopt, true);
}

DatastoreUtility::Objects DatastoreUtility::fetchObjectsAsFaults(bool faults, const std::string& entityName,
                                                                 const PredicatePtr& predicate,
                                                                 const SortDescriptors& sortDescriptors) {
    // Like the short form, but the caller chooses whether objects come back as faults.
    return fetchObjectsWithContext(mainContext(), entityName, predicate, sortDescriptors, std::nullopt, faults);
}

// Returns 0 for a missing context, an entity the model lacks, or a store error, as well as for no
// matches.
uint64_t DatastoreUtility::countObjectsWithContext(const ContextPtr& context, const std::string& entityName,
                                                   const PredicatePtr& predicate) {
    if (!context) {
        SystemLog::write("[CoreData] countObjectsWithContext: Context is nil");
        return 0;
    }
    const auto& coordinator = context->persistentStoreCoordinator();
    auto model = coordinator ? coordinator->managedObjectModel() : nullptr;
    // The entity is looked up in the model behind the context's coordinator, so an unknown name is
    // logged and answered 0 before any request is run.
    if (!model || !model->entityNamed(entityName)) {
        SystemLog::write("[CoreData] countObjectsWithContext: entityDescription is nil");
        return 0;
    }
    auto request = FetchRequest::fetchRequestWithEntityName(entityName);
    if (predicate) request.predicate = predicate;
    try {
        return context->countForFetchRequest(request);
    } catch (const StoreError&) {
        return 0;
    }
}

uint64_t DatastoreUtility::countObjectsWithEntityName(const std::string& entityName, const PredicatePtr& predicate) {
    return countObjectsWithContext(mainContext(), entityName, predicate);
}

DatastoreUtility::Objects DatastoreUtility::getLastObject(const std::string& entityName) {
    // The count uses the main context as well and is 0 on any failure.
    uint64_t count = countObjectsWithEntityName(entityName, nullptr);
    auto context = mainContext();
    if (!context) return {};
    auto request = FetchRequest::fetchRequestWithEntityName(entityName);
    request.fetchLimit = 1;
    // No sort order is set, so the last object is the last in the store's own order: with 10 rows
    // the offset is 9 and the tenth row comes back.
    request.fetchOffset = count - 1;  // wraps past every row when there are none
    request.returnsObjectsAsFaults = false;
    try {
        return context->executeFetchRequest(request);
    } catch (const StoreError&) {
        return {};
    }
}

DatastoreUtility::ManagedObjectPtr DatastoreUtility::insertNewObjectWithContext(const ContextPtr& context,
                                                                                const std::string& entityName,
                                                                                const UpdateBlock& updateBlock) {
    // No context gives null before any insert is tried.
    if (!context) return nullptr;
    ManagedObjectPtr object;
    try {
        object = context->insertNewObjectForEntityForName(entityName);
    } catch (const StoreError& error) {
        // The phone stops the process on an entity its model lacks; here the
        // reason is logged and the caller gets no object.
        SystemLog::write(error.message());
        return nullptr;
    }
    // The update block, when given, fills in the new object before it is returned; the object is
    // not saved here.
    if (updateBlock) updateBlock(object);
    return object;
}

DatastoreUtility::ManagedObjectPtr DatastoreUtility::insertNewObjectWithEntityName(const std::string& entityName,
                                                                                   const UpdateBlock& updateBlock) {
    // Inserts into the main context; saving is left to the caller, for example through
    // saveContext.
    return insertNewObjectWithContext(mainContext(), entityName, updateBlock);
}

DatastoreUtility::ManagedObjectPtr DatastoreUtility::objectWithID(const ObjectID& objectID) {
    auto context = mainContext();
    if (!context) return nullptr;
    try {
        // This lookup throws only for a store error, which gives null.
        return context->objectWithID(objectID);
    } catch (const StoreError&) {
        return nullptr;
    }
}

// Deletes through the main context and saves at once, but only on the main thread; from any other
// thread the deletion stays pending and the attempt is logged.
void DatastoreUtility::deleteObject(const ManagedObjectPtr& object) {
    if (!object) return;
    auto context = mainContext();
    if (!context) return;
    try {
        context->deleteObject(object);
    } catch (const StoreError&) {
        return;  // an object of another context stays where it is
    }
    if (platform::isMainThread()) saveContext();
    else SystemLog::write("Error: Attempt to save main context in the background thread!");
}

void DatastoreUtility::saveContext() {
    auto context = mainContext();
    // No context or no pending change means no save and no error.
    if (!context || !context->hasChanges()) return;
    try {
        context->save();
    } catch (const StoreError& error) {
        // A failed save is passed to unresolvedError rather than handled here.
        unresolvedError(error);
    }
}

}  // namespace vimo
