#pragma once

#include "FetchRequest.h"
#include "ManagedObject.h"
#include "PersistentStoreCoordinator.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {
class SerialQueue;
}

namespace platform::store {

class Database;

enum class ConcurrencyType { MainQueue, PrivateQueue };

// What a save does with an object that another context changed in the store
// since this one read it: fail the save, keep this context's changed
// properties over the store's, or write every property of the object.
enum class MergePolicy { Error, MergeByPropertyObjectTrump, Overwrite };

struct SaveNotification {
    std::vector<ObjectID> insertedObjects;
    std::vector<ObjectID> updatedObjects;
    std::vector<ObjectID> deletedObjects;
};

// A scratch pad of objects over the coordinator's stores, with its own SQLite
// connection. A main-queue context works on whatever thread calls it; a
// private-queue context runs perform blocks on its own serial queue. Every
// operation is also safe to call directly from any thread.
//
// Fetches and counts read what is saved in the stores; objects deleted in this
// context are left out of their results before the deletion is saved.
//
// A fetch reads the rows of the objects it returns, faults too, and a to-many
// relationship the rows of its members, so that firing such a fault runs no
// SQL. An object stays registered while someone holds it: a caller, an
// object whose to-one led to it (where the model allows, see
// RelationshipDescription::keepsTarget), or the context while it has unsaved
// changes; asked for after that, it comes back as a fault and its row is read
// again. Once another connection commits to a store, the next fetch turns
// every object without unsaved changes back into a fault.
//
// Within a request (platform::RequestScope) every read of a context sees one
// committed state of its stores, however many fetches and faults it takes:
// the first read opens a read transaction on every store file at once, and
// the end of the request ends it. It takes no lock that a writer waits for.
// Outside a request each statement reads the latest commit.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
public:
    static std::shared_ptr<ManagedObjectContext> initWithConcurrencyType(ConcurrencyType type,
                                                                         PersistentStoreCoordinatorPtr coordinator);
    ~ManagedObjectContext();
    ManagedObjectContext(const ManagedObjectContext&) = delete;
    ManagedObjectContext& operator=(const ManagedObjectContext&) = delete;

    ConcurrencyType concurrencyType() const { return type_; }
    const PersistentStoreCoordinatorPtr& persistentStoreCoordinator() const { return coordinator_; }

    bool automaticallyMergesChangesFromParent() const;
    void setAutomaticallyMergesChangesFromParent(bool value);
    MergePolicy mergePolicy() const;
    void setMergePolicy(MergePolicy policy);
    // Whether every registered object stays alive as long as the context
    // (not by default): nothing is then read twice, at the cost of holding
    // every object ever fetched.
    bool retainsRegisteredObjects() const;
    void setRetainsRegisteredObjects(bool value);

    // Private queue: the block runs later on the context's queue. Main queue: it runs now.
    void perform(std::function<void()> block);
    void performAndWait(const std::function<void()>& block);

    // Throw StoreError: unknown entity or key, a predicate that does not parse, no stores, SQLite failures.
    std::vector<ManagedObjectPtr> executeFetchRequest(const FetchRequest& request);
    uint64_t countForFetchRequest(const FetchRequest& request);
    // SQLite's plan for the request, one line per step ("SEARCH t0 USING INDEX …").
    std::vector<std::string> queryPlanForFetchRequest(const FetchRequest& request);
    // The same for a statement's text, on this context's connection.
    std::vector<std::string> queryPlanForSQL(const std::string& sql);

    // Called after each statement that this context runs with the statement's
    // text, its parameters filled in, and the number of rows it gave; none to stop.
    using StatementObserver = std::function<void(const std::string& sql, int rows)>;
    void setStatementObserver(StatementObserver observer);

    ManagedObjectPtr insertNewObjectForEntityForName(const std::string& entityName);
    void deleteObject(const ManagedObjectPtr& object);
    // The registered object, or a fault for it.
    ManagedObjectPtr objectWithID(const ObjectID& id);
    // The object with its values read; throws StoreError(ObjectNotFound) when the store has no such object.
    ManagedObjectPtr existingObjectWithID(const ObjectID& id);
    // Turns the object back into a fault, dropping its unsaved changes unless `mergeChanges`.
    void refreshObject(const ManagedObjectPtr& object, bool mergeChanges);

    bool hasChanges() const;
    std::vector<ManagedObjectPtr> insertedObjects() const;
    std::vector<ManagedObjectPtr> updatedObjects() const;
    std::vector<ManagedObjectPtr> deletedObjects() const;
    size_t registeredObjectCount() const;

    // Writes every change in one transaction; throws StoreError and keeps the changes when it fails.
    void save();

    using SaveObserver = std::function<void(const SaveNotification&)>;
    int addDidSaveObserver(SaveObserver observer);
    void removeDidSaveObserver(int token);

    // Another context of the coordinator saved: updated objects that have no
    // changes here become faults again, deleted ones leave this context.
    void mergeChangesFromSave(const SaveNotification& notification);

private:
    friend class ManagedObject;
    friend class ContextSaver;

    ManagedObjectContext(ConcurrencyType type, PersistentStoreCoordinatorPtr coordinator);

    const ManagedObjectModel& model() const;
    Database& connection();
    std::string tableName(const EntityDescription& entity);
    int storeIndexOf(const EntityDescription& entity);
    ObjectID permanentID(const EntityDescription& entity, int64_t row);

    ManagedObjectPtr makeObject(const std::shared_ptr<const EntityDescription>& entity, const ObjectID& id);
    ManagedObjectPtr registered(const ObjectID& id) const;
    void registerObject(const ManagedObjectPtr& object);
    void fulfill(ManagedObject& object);
    // "t0.Z_OPT, t0.\"a\", …, t0.\"toOne\"": the columns readRow expects.
    static std::string rowColumns(const EntityDescription& entity, const std::string& alias);
    void readRow(ManagedObject& object, class Statement& row, int firstColumn);
    // Reads the row into a fault that holds none, leaving it a fault.
    void cacheRow(ManagedObject& object, class Statement& row, int firstColumn);
    // The statement reading one object's row by its primary key, prepared once per entity.
    class Statement& rowStatement(const EntityDescription& entity);
    // Turns the objects without changes back into faults when another
    // connection committed to a store since the last look.
    void forgetStaleRows();
    // Before a read. Within a request: opens the request's read transaction
    // unless it is open, and then forgets stale rows. Outside one: forgets
    // stale rows when `lookForCommits`, else does nothing.
    void startReading(bool lookForCommits);
    // Ends the read transaction of a request, if one is open (a save ends it
    // before it takes the write lock).
    void endReading();
    // The end of the request ends its read transaction; false when the
    // request has ended or is ending.
    bool endsWithRequest(uint64_t request);
    void loadMembers(ManagedObject& object, int relationshipIndex);
    // The same, keeping the members whose rows it read in `holding`.
    void loadMembers(ManagedObject& object, int relationshipIndex, std::vector<ManagedObjectPtr>& holding);
    // The members, read first when needed.
    std::vector<ManagedObjectPtr> relatedObjects(ManagedObject& object, int relationshipIndex);
    // Hands each member to `each` and lets it go before the next is made,
    // when nothing read or changed here yet says who the members are; the
    // number of members.
    size_t forEachRelated(ManagedObject& object, int relationshipIndex,
                          const std::function<void(const ManagedObjectPtr&)>& each);
    // The query of a to-many's members, with their rows when it can read them along.
    std::string memberSQL(const EntityDescription& entity, int relationshipIndex, bool& withRows);
    // Runs it: adds the members to `members` when given, and reads the rows
    // of registered faults (of new ones too, when `members` is given).
    void readMembers(ManagedObject& object, int relationshipIndex, std::vector<ObjectID>* members,
                     std::vector<ManagedObjectPtr>& holding);
    void willChange(ManagedObject& object);
    void turnIntoFault(ManagedObject& object);

    // Relationship edits without the inverse side.
    void setTarget(ManagedObject& object, int relationshipIndex, const std::optional<ObjectID>& target);
    void addMember(ManagedObject& object, int relationshipIndex, const ObjectID& member);
    void removeMember(ManagedObject& object, int relationshipIndex, const ObjectID& member);
    // Relationship edits with the inverse side kept in step.
    void relate(ManagedObject& object, int relationshipIndex, const ManagedObjectPtr& target);
    void addRelated(ManagedObject& object, int relationshipIndex, const ManagedObjectPtr& member);
    void removeRelated(ManagedObject& object, int relationshipIndex, const ManagedObjectPtr& member);

    std::string exclusionClause(const EntityDescription& entity, std::vector<Value>& parameters) const;
    struct FetchSQL {
        std::shared_ptr<const EntityDescription> entity;
        std::string sql;
        std::vector<Value> parameters;
        bool cacheable = true;  // the text does not vary with this context's pending deletions
    };
    // The SELECT of a request: of `columns` and the row values it asks for, or
    // COUNT(*) when `columns` is empty. None when no store holds the entity.
    std::optional<FetchSQL> fetchSQL(const FetchRequest& request, const std::string& columns, bool withValues);
    // Whether SQLite sorts the query's rows in a temporary tree, holding them all.
    bool sortsInMemory(const FetchSQL& query);

    const ConcurrencyType type_;
    const PersistentStoreCoordinatorPtr coordinator_;
    std::shared_ptr<SerialQueue> queue_;
    mutable std::recursive_mutex mutex_;
    bool automaticallyMerges_ = false;
    MergePolicy mergePolicy_ = MergePolicy::Error;

    std::unique_ptr<Database> db_;
    std::shared_ptr<const PersistentStoreCoordinator::Layout> layout_;

    std::unordered_map<ObjectID, std::weak_ptr<ManagedObject>> registered_;
    size_t registeredAtLastSweep_ = 0;
    bool retainsRegisteredObjects_ = false;
    std::vector<ManagedObjectPtr> retained_;
    // Of the current connection: per entity, its row statement; per store, its data version.
    std::vector<class Statement*> rowStatements_;
    std::vector<const ObjectID::Scope*> scopes_;  // per entity, of the current connection's layout
    std::unordered_map<std::string, bool> sortsInMemory_;  // per fetch statement's text
    struct VisitStatement {
        std::unique_ptr<class Statement> statement;
        bool inUse = false;
    };
    std::unordered_map<std::string, VisitStatement> visitStatements_;  // forEachRelated's, by text
    std::vector<int64_t> dataVersions_;
    uint64_t readingRequest_ = 0;  // the request whose read transaction is open on db_
    uint64_t endingRequest_ = 0;   // the last request whose end will end it
    StatementObserver statementObserver_;
    std::unique_ptr<class StatementTrace> trace_;
    // Objects with unsaved changes, held strongly until saved.
    std::unordered_set<ManagedObjectPtr> changed_;

    std::map<int, SaveObserver> observers_;
    int nextObserver_ = 0;
};

using ManagedObjectContextPtr = std::shared_ptr<ManagedObjectContext>;

}  // namespace platform::store
