/*
 * Gives each context its own SQLite connection over the coordinator's stores and turns rows into
 * ManagedObjects. connection() opens store 0, attaches the others, and rebuilds itself with every
 * per-connection cache when the coordinator's layout generation changes. A fetch or count builds
 * its SELECT in fetchSQL, calls startReading (inside a request this opens one deferred read
 * transaction and compares store data versions), and then steps through the keys, registering one
 * object per ObjectID. Objects are held weakly in registered_, strongly in changed_ while they
 * have unsaved changes, and in retained_ when asked. fulfill fills a fault from a row a fetch
 * cached or from the entity's row statement. Most public methods take the recursive mutex_, so
 * they can call one another while holding it.
 */
#include "ManagedObjectContext.h"

#include "Database.h"
#include "QueryBuilder.h"
#include "StatementTrace.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RequestScope.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace platform::store {

namespace {

// A NULL column gives an empty Value whatever the attribute type; a type the switch does not list
// also falls through to an empty Value. Integer kinds widen to long long, and Boolean is any
// nonzero integer.
Value columnValue(const Statement& row, int column, AttributeType type) {
    if (row.isNull(column)) return Value();
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64: return Value(static_cast<long long>(row.integer(column)));
        case AttributeType::Boolean: return Value(row.integer(column) != 0);
        case AttributeType::Decimal:
        case AttributeType::Double: return Value(row.real(column));
        case AttributeType::Float: return Value(static_cast<float>(row.real(column)));
        case AttributeType::Date: return Value(Date(row.real(column)));
        case AttributeType::String:
        case AttributeType::UUID: return Value(row.text(column));
        case AttributeType::Binary: return Value(row.blob(column));
    }
    return Value();
}

}  // namespace

// The order here is the order readRow reads in, so the two must change together. Example:
// attributes a and b, a to-one owner and a to-many items give four columns, Z_OPT, a, b, owner; a
// to-many has no column of its own.
std::string ManagedObjectContext::rowColumns(const EntityDescription& entity, const std::string& alias) {
    std::string out = alias + ".Z_OPT";
    for (const auto& a : entity.attributes) out += ", " + alias + "." + sqlName(a.name);
    for (const auto& r : entity.relationships)
        if (!r.toMany) out += ", " + alias + "." + sqlName(r.name);
    return out;
}

// Uses new because the constructor is private. The context is registered with the coordinator only
// once a shared pointer to it exists.
std::shared_ptr<ManagedObjectContext> ManagedObjectContext::initWithConcurrencyType(
    ConcurrencyType type, PersistentStoreCoordinatorPtr coordinator) {
    auto context = std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(type, coordinator));
    if (coordinator) coordinator->registerContext(context);
    return context;
}

// Only a private-queue context gets a queue; with queue_ left null, perform and performAndWait run
// the block inline on the calling thread.
ManagedObjectContext::ManagedObjectContext(ConcurrencyType type, PersistentStoreCoordinatorPtr coordinator)
    : type_(type), coordinator_(std::move(coordinator)) {
    if (type_ == ConcurrencyType::PrivateQueue) queue_ = std::make_shared<SerialQueue>("object-store.context");
}

ManagedObjectContext::~ManagedObjectContext() {
    // The last owner may let go inside one of this context's own blocks; its
    // queue cannot join its own thread, so another thread finishes it.
    if (queue_ && queue_->isCurrent()) platform::detachThread([queue = std::move(queue_)] {});
}

bool ManagedObjectContext::automaticallyMergesChangesFromParent() const {
    std::lock_guard lock(mutex_);
    return automaticallyMerges_;
}

void ManagedObjectContext::setAutomaticallyMergesChangesFromParent(bool value) {
    std::lock_guard lock(mutex_);
    automaticallyMerges_ = value;
}

MergePolicy ManagedObjectContext::mergePolicy() const {
    std::lock_guard lock(mutex_);
    return mergePolicy_;
}

void ManagedObjectContext::setMergePolicy(MergePolicy policy) {
    std::lock_guard lock(mutex_);
    mergePolicy_ = policy;
}

bool ManagedObjectContext::retainsRegisteredObjects() const {
    std::lock_guard lock(mutex_);
    return retainsRegisteredObjects_;
}

void ManagedObjectContext::setRetainsRegisteredObjects(bool value) {
    std::lock_guard lock(mutex_);
    retainsRegisteredObjects_ = value;
    // Turning retention off drops the strong references at once, so an object nobody else holds
    // expires, and its next lookup makes a new fault.
    if (!value) retained_.clear();
}

// The trace is rebuilt here only when a connection is already open; otherwise connection() creates
// it when it opens. An empty observer leaves no trace.
void ManagedObjectContext::setStatementObserver(StatementObserver observer) {
    std::lock_guard lock(mutex_);
    statementObserver_ = std::move(observer);
    trace_.reset();
    if (db_ && statementObserver_) trace_ = std::make_unique<StatementTrace>(db_->handle(), statementObserver_);
}

void ManagedObjectContext::perform(std::function<void()> block) {
    if (!block) return;
    if (!queue_) {
        block();
        return;
    }
    // The block and the context it keeps alive are let go as soon as it has
    // run: a queue may hold on to the last block it ran, and a context that
    // its own queue keeps alive would never close its connection.
    auto pending = std::make_shared<std::pair<std::shared_ptr<ManagedObjectContext>, std::function<void()>>>(
        shared_from_this(), std::move(block));
    queue_->async([pending] {
        // Moving out empties the shared pair, so the context and the block are destroyed when this
        // body returns, even if the queue keeps this lambda.
        auto [self, run] = std::move(*pending);
        run();
    });
}

void ManagedObjectContext::performAndWait(const std::function<void()>& block) {
    if (!block) return;
    if (!queue_) {
        block();
        return;
    }
    // Blocks the caller until the queue has run the block. No extra reference is taken because the
    // caller's call keeps the context alive meanwhile.
    queue_->sync(block);
}

const ManagedObjectModel& ManagedObjectContext::model() const {
    if (!coordinator_ || !coordinator_->managedObjectModel())
        throw StoreError(StoreErrorCode::InvalidModel, "The context has no managed object model");
    return *coordinator_->managedObjectModel();
}

// Reopens when there is no connection yet or when the coordinator's layout generation has moved
// on. Everything tied to the old handle is dropped before db_ is reset: the trace, prepared
// statement pointers, and per-entity scopes, which can depend on store identifiers.
// readingRequest_ is zeroed instead of ended because the connection its transaction ran on is
// being discarded.
Database& ManagedObjectContext::connection() {
    if (!coordinator_) throw StoreError(StoreErrorCode::NoPersistentStores, "The context has no store coordinator");
    auto layout = coordinator_->layout();
    if (layout->stores.empty())
        throw StoreError(StoreErrorCode::NoPersistentStores, "This coordinator has no persistent stores");
    if (!db_ || !layout_ || layout_->generation != layout->generation) {
        trace_.reset();
        rowStatements_.clear();
        visitStatements_.clear();
        scopes_.clear();
        sortsInMemory_.clear();
        dataVersions_.clear();
        readingRequest_ = 0;
        db_.reset();
        auto db = std::make_unique<Database>(layout->stores[0]->databaseURI());
        for (size_t i = 1; i < layout->stores.size(); ++i)
            db->attach(layout->stores[i]->databaseURI(), PersistentStoreCoordinator::Layout::schemaName(i));
        for (size_t i = 0; i < layout->stores.size(); ++i) {
            if (!layout->stores[i]->isFile()) continue;
            std::string schema = PersistentStoreCoordinator::Layout::schemaName(i);
            db->persistWriteAheadLog(schema);
            db->execute("PRAGMA " + sqlName(schema) + ".synchronous = NORMAL");
            // SQLite's default of 2 MB of pages per store file is most of what
            // a widget's request holds; the pages a request reads again are few.
            db->execute("PRAGMA " + sqlName(schema) + ".cache_size = -512");
        }
        db_ = std::move(db);
        layout_ = std::move(layout);
        if (statementObserver_) trace_ = std::make_unique<StatementTrace>(db_->handle(), statementObserver_);
    }
    return *db_;
}

// Uses the layout of the current connection: reopening it here could pull a
// statement away from under a caller that is stepping through rows.
int ManagedObjectContext::storeIndexOf(const EntityDescription& entity) {
    // Opens the connection only when no layout has been taken yet. A negative index means no store
    // holds the entity: tableName then throws, and fetchSQL returns none.
    if (!layout_) connection();
    return layout_->storeOfEntity[entity.index];
}

std::string ManagedObjectContext::tableName(const EntityDescription& entity) {
    int store = storeIndexOf(entity);
    if (store < 0)
        throw StoreError(StoreErrorCode::NoPersistentStores, "No store holds the entity " + entity.name);
    return sqlName(PersistentStoreCoordinator::Layout::schemaName(store)) + "." + sqlName(entity.name);
}

// Scopes are cached per entity index and the vector is sized lazily to the model's entity count.
// An entity no store holds gets a scope with an empty store identifier.
ObjectID ManagedObjectContext::permanentID(const EntityDescription& entity, int64_t row) {
    int store = storeIndexOf(entity);
    if (scopes_.size() <= static_cast<size_t>(entity.index)) scopes_.resize(model().entities().size(), nullptr);
    const ObjectID::Scope*& scope = scopes_[entity.index];
    if (!scope) scope = ObjectID::scope(entity.name, store < 0 ? std::string() : layout_->stores[store]->identifier());
    return ObjectID::permanent(scope, row);
}

// Sizes every per-attribute and per-relationship vector to the entity's counts; readRow,
// turnIntoFault and the change flags index them by position. committedValues_ starts empty.
ManagedObjectPtr ManagedObjectContext::makeObject(const std::shared_ptr<const EntityDescription>& entity,
                                                  const ObjectID& id) {
    ManagedObjectPtr object = ManagedObject::makeInstance(entity->name);
    object->entity_ = entity;
    object->context_ = weak_from_this();
    object->id_ = id;
    object->values_.assign(entity->attributes.size(), Value());
    object->committedValues_.clear();
    object->changedAttributes_.assign(entity->attributes.size(), false);
    object->relationships_.assign(entity->relationships.size(), {});
    object->changedRelationships_.assign(entity->relationships.size(), false);
    return object;
}

// Returns null for an unknown id and also for an expired entry, which stays in the map until the
// next sweep.
ManagedObjectPtr ManagedObjectContext::registered(const ObjectID& id) const {
    auto it = registered_.find(id);
    return it == registered_.end() ? nullptr : it->second.lock();
}

// A later object with the same id replaces the earlier entry. Expired entries are swept once the
// map outgrows twice the size left by the previous sweep plus 1024. Example: if 100 live entries
// remained, the next sweep runs when the size passes 1224, so sweeping cost stays proportional to
// growth.
void ManagedObjectContext::registerObject(const ManagedObjectPtr& object) {
    registered_[object->id_] = object;
    if (retainsRegisteredObjects_) retained_.push_back(object);
    if (registered_.size() > 2 * registeredAtLastSweep_ + 1024) {
        std::erase_if(registered_, [](const auto& entry) { return entry.second.expired(); });
        registeredAtLastSweep_ = registered_.size();
    }
}

// `first` is the Z_OPT column: a fetch passes 1 because column 0 is Z_PK, and the row statement
// passes 0. A NULL to-one column gives no target; any other value becomes the permanent ID of the
// destination entity. The committed target is set equal to the current one, so the relationship
// reads as unchanged.
void ManagedObjectContext::readRow(ManagedObject& object, Statement& row, int first) {
    const EntityDescription& entity = *object.entity_;
    object.version_ = row.integer(first);
    int column = first + 1;
    for (size_t i = 0; i < entity.attributes.size(); ++i, ++column) {
        object.values_[i] = columnValue(row, column, entity.attributes[i].type);
    }
    object.committedValues_.clear();
    for (size_t i = 0; i < entity.relationships.size(); ++i) {
        const auto& r = entity.relationships[i];
        if (r.toMany) continue;
        std::optional<ObjectID> target;
        if (!row.isNull(column)) target = permanentID(model().entityAt(r.destinationIndex), row.integer(column));
        object.relationships_[i].target = target;
        object.relationships_[i].committedTarget = target;
        ++column;
    }
    object.fault_ = false;
    object.gone_ = false;
    object.rowRead_ = false;
    ++object.generation_;
}

// Acts only on a fault holding no row. It reads the values, then marks the object a fault again
// with rowRead_ set, so a later fulfill just flips the flags and runs no SQL.
void ManagedObjectContext::cacheRow(ManagedObject& object, Statement& row, int first) {
    if (!object.fault_ || object.rowRead_) return;
    readRow(object, row, first);
    object.fault_ = true;
    object.rowRead_ = true;
}

// Prepared once per entity for the life of the connection; the Database owns the statement and
// this vector keeps only a pointer to it. The reset lets the caller bind a new key.
Statement& ManagedObjectContext::rowStatement(const EntityDescription& entity) {
    Database& db = connection();
    if (rowStatements_.size() <= static_cast<size_t>(entity.index))
        rowStatements_.resize(model().entities().size(), nullptr);
    Statement*& statement = rowStatements_[entity.index];
    if (!statement)
        statement = &db.prepare("SELECT " + rowColumns(entity, "t0") + " FROM " + tableName(entity) + " t0 WHERE t0.Z_PK = ?");
    statement->reset();
    return *statement;
}

// SQLite changes a schema's data_version when another connection commits to it. The first look
// only records a value (-1 marks none yet). Example: versions [3, 5] followed by [3, 6] mark the
// rows stale. Only objects with no pending insert, update or delete that hold values are faulted,
// whether the values were read or only cached; an entry whose object now carries another id is
// skipped.
void ManagedObjectContext::forgetStaleRows() {
    Database& db = connection();
    size_t stores = layout_->stores.size();
    bool stale = false;
    if (dataVersions_.size() != stores) dataVersions_.assign(stores, -1);
    for (size_t i = 0; i < stores; ++i) {
        Statement& version = db.prepare("PRAGMA " + sqlName(PersistentStoreCoordinator::Layout::schemaName(i)) +
                                        ".data_version");
        int64_t now = version.step() ? version.integer(0) : 0;
        version.reset();
        if (dataVersions_[i] >= 0 && dataVersions_[i] != now) stale = true;
        dataVersions_[i] = now;
    }
    if (!stale) return;
    for (const auto& [id, weak] : registered_) {
        ManagedObjectPtr object = weak.lock();
        if (object && object->id_ == id && !object->inserted_ && !object->updated_ && !object->deleted_ &&
            (!object->fault_ || object->rowRead_))
            turnIntoFault(*object);
    }
}

// Request 0 means outside any request. The fast path covers two cases: the same request with its
// transaction still open returns without SQL, and outside a request it only looks for commits when
// asked. Otherwise the previous request's transaction is ended first. A transaction is opened only
// inside a request, with no save transaction open, all stores as files, and an end-of-request hook
// registered.
void ManagedObjectContext::startReading(bool lookForCommits) {
    uint64_t request = RequestScope::current();
    if (request == readingRequest_ && (request == 0 || (db_ && db_->inTransaction()))) {
        if (request == 0 && lookForCommits) forgetStaleRows();
        return;
    }
    Database& db = connection();
    endReading();
    // A save's write transaction may be open: its reads see what it wrote.
    // Only a store file in write-ahead logging lets its writers commit while
    // a reader holds a snapshot; an in-memory store would make them wait.
    bool files = std::all_of(layout_->stores.begin(), layout_->stores.end(),
                             [](const PersistentStorePtr& store) { return store->isFile(); });
    if (request == 0 || db.inTransaction() || !files || !endsWithRequest(request)) {
        if (lookForCommits) forgetStaleRows();
        return;
    }
    // DEFERRED takes no lock until the first read, so writers are not held back until then.
    db.execute("BEGIN DEFERRED");
    readingRequest_ = request;
    try {
        // SQLite takes each file's snapshot at its first read: reading the
        // data version of every store now takes them together, before any
        // fetch, and tells whether rows read before are stale.
        forgetStaleRows();
    } catch (...) {
        // Ends the transaction that was just begun, so a failed version check leaves no
        // transaction open and the next read starts over.
        endReading();
        throw;
    }
}

// Zeroes readingRequest_ first, so a second call, or a call with no connection, does nothing.
void ManagedObjectContext::endReading() {
    if (readingRequest_ == 0) return;
    readingRequest_ = 0;
    if (db_) db_->endTransaction();
}

// Registers the hook at most once per request. The hook holds the context weakly, so a pending
// request does not keep it alive. It takes the mutex because it runs on whatever thread ends the
// request, and it ends the transaction only if that same request still owns it, leaving a later
// request's transaction alone.
bool ManagedObjectContext::endsWithRequest(uint64_t request) {
    if (endingRequest_ == request) return true;
    bool registered = RequestScope::atEnd(request, [context = weak_from_this(), request] {
        auto self = context.lock();
        if (!self) return;
        std::lock_guard lock(self->mutex_);
        if (self->readingRequest_ == request) self->endReading();
    });
    if (registered) endingRequest_ = request;
    return registered;
}

// Three outcomes: a row cached by a fetch is taken with no SQL; a temporary ID has no row, so the
// object becomes gone; otherwise the row is read by key, and a missing row also leaves the object
// gone.
void ManagedObjectContext::fulfill(ManagedObject& object) {
    if (!object.fault_) return;
    // A row read in an earlier request may be stale by now.
    startReading(false);
    if (object.rowRead_) {
        object.fault_ = false;
        object.rowRead_ = false;
        return;
    }
    if (object.id_.isTemporaryID()) {
        object.fault_ = false;
        object.gone_ = true;
        return;
    }
    Statement& row = rowStatement(*object.entity_);
    row.bind(1, object.id_.row());
    if (row.step()) {
        readRow(object, row, 0);
    } else {
        object.fault_ = false;
        object.gone_ = true;
    }
    row.reset();
}

// Inserted and deleted objects keep that state rather than being marked updated. Any change holds
// the object strongly in changed_ until it is saved.
void ManagedObjectContext::willChange(ManagedObject& object) {
    if (!object.inserted_ && !object.deleted_) object.updated_ = true;
    changed_.insert(object.shared_from_this());
}

// Clears pending updates and deletion along with the values. inserted_ is left as it is, which is
// why refreshObject skips inserted objects.
void ManagedObjectContext::turnIntoFault(ManagedObject& object) {
    const EntityDescription& entity = *object.entity_;
    object.fault_ = true;
    object.gone_ = false;
    object.rowRead_ = false;
    ++object.generation_;
    object.updated_ = false;
    object.deleted_ = false;
    object.values_.assign(entity.attributes.size(), Value());
    object.committedValues_.clear();
    object.changedAttributes_.assign(entity.attributes.size(), false);
    object.relationships_.assign(entity.relationships.size(), {});
    object.changedRelationships_.assign(entity.relationships.size(), false);
}

// The object gets a temporary ID, is filled with each attribute's default value and is no fault.
// Its to-many member sets start empty rather than unset. It is held in changed_ at once.
ManagedObjectPtr ManagedObjectContext::insertNewObjectForEntityForName(const std::string& entityName) {
    std::lock_guard lock(mutex_);
    auto entity = model().entityNamed(entityName);
    if (!entity)
        throw StoreError(StoreErrorCode::UnknownEntity,
                         "+entityForName: could not locate an entity named '" + entityName + "' in this model.");
    ManagedObjectPtr object = makeObject(entity, ObjectID::temporary(entityName));
    object->fault_ = false;
    object->inserted_ = true;
    object->committedValues_.assign(entity->attributes.size(), Value());  // nothing committed yet
    for (size_t i = 0; i < entity->attributes.size(); ++i) object->values_[i] = entity->attributes[i].defaultValue;
    for (size_t i = 0; i < entity->relationships.size(); ++i)
        if (entity->relationships[i].toMany) object->relationships_[i].members.emplace();
    registerObject(object);
    changed_.insert(object);
    return object;
}

// Deleting twice does nothing. An inserted object that is then deleted keeps inserted_, so it
// appears in neither insertedObjects nor deletedObjects.
void ManagedObjectContext::deleteObject(const ManagedObjectPtr& object) {
    if (!object) return;
    std::lock_guard lock(mutex_);
    if (object->context_.lock().get() != this)
        throw StoreError(StoreErrorCode::InvalidArgument, "An object can only be deleted in its own context");
    if (object->deleted_) return;
    object->deleted_ = true;
    object->updated_ = false;
    changed_.insert(object);
}

// Runs no SQL: an unregistered id gets a new fault without checking that its row exists. An
// invalid id or an unknown entity throws.
ManagedObjectPtr ManagedObjectContext::objectWithID(const ObjectID& id) {
    std::lock_guard lock(mutex_);
    if (auto object = registered(id)) return object;
    auto entity = id.isValid() ? model().entityNamed(id.entityName()) : nullptr;
    if (!entity) throw StoreError(StoreErrorCode::UnknownEntity, "No entity for the object " + id.uriRepresentation());
    ManagedObjectPtr object = makeObject(entity, id);
    registerObject(object);
    return object;
}

// The recursive mutex lets objectWithID lock again here. A gone object with no changes is dropped
// from the registry, so asking again makes a new fault.
ManagedObjectPtr ManagedObjectContext::existingObjectWithID(const ObjectID& id) {
    std::lock_guard lock(mutex_);
    ManagedObjectPtr object = objectWithID(id);
    fulfill(*object);
    if (object->gone_) {
        if (!object->hasChanges()) registered_.erase(id);
        throw StoreError(StoreErrorCode::ObjectNotFound,
                         "The object " + id.uriRepresentation() + " does not exist in the store");
    }
    return object;
}

// Objects of other contexts and inserted objects are ignored. With mergeChanges, an object with
// pending changes keeps them. Otherwise its changes are dropped and it leaves changed_, so nothing
// here holds it strongly any more.
void ManagedObjectContext::refreshObject(const ManagedObjectPtr& object, bool mergeChanges) {
    if (!object) return;
    std::lock_guard lock(mutex_);
    if (object->context_.lock().get() != this || object->inserted_) return;
    bool dirty = object->updated_ || object->deleted_;
    if (dirty && mergeChanges) return;
    changed_.erase(object);
    turnIntoFault(*object);
}

bool ManagedObjectContext::hasChanges() const {
    std::lock_guard lock(mutex_);
    return !changed_.empty();
}

std::vector<ManagedObjectPtr> ManagedObjectContext::insertedObjects() const {
    std::lock_guard lock(mutex_);
    std::vector<ManagedObjectPtr> out;
    for (const auto& o : changed_)
        if (o->inserted_ && !o->deleted_) out.push_back(o);
    return out;
}

std::vector<ManagedObjectPtr> ManagedObjectContext::updatedObjects() const {
    std::lock_guard lock(mutex_);
    std::vector<ManagedObjectPtr> out;
    for (const auto& o : changed_)
        if (o->updated_ && !o->deleted_) out.push_back(o);
    return out;
}

std::vector<ManagedObjectPtr> ManagedObjectContext::deletedObjects() const {
    std::lock_guard lock(mutex_);
    std::vector<ManagedObjectPtr> out;
    for (const auto& o : changed_)
        if (o->deleted_ && !o->inserted_) out.push_back(o);
    return out;
}

// Counts only live entries whose object still carries the key's id, so expired entries awaiting a
// sweep are not counted.
size_t ManagedObjectContext::registeredObjectCount() const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [id, weak] : registered_)
        if (auto o = weak.lock(); o && o->id_ == id) ++count;
    return count;
}

// Adds a placeholder and its parameter together, so they stay in step. Example: deleted saved rows
// 7 and 9 give "t0.Z_PK NOT IN (?, ?)" and append 7 and 9. An inserted object has no row, so it is
// skipped.
std::string ManagedObjectContext::exclusionClause(const EntityDescription& entity, std::vector<Value>& parameters) const {
    std::string out;
    for (const auto& o : changed_) {
        if (!o->deleted_ || o->inserted_ || o->entity_.get() != &entity) continue;
        out += out.empty() ? "t0.Z_PK NOT IN (?" : ", ?";
        parameters.emplace_back(static_cast<long long>(o->id_.row()));
    }
    return out.empty() ? out : out + ")";
}

// Calls connection() before storeIndexOf so that the layout used is the current one. The builder's
// parameters come first; the exclusion's are appended after them, then limit and offset.
std::optional<ManagedObjectContext::FetchSQL> ManagedObjectContext::fetchSQL(const FetchRequest& request,
                                                                          const std::string& columns,
                                                                          bool withValues) {
    auto entity = model().entityNamed(request.entityName);
    if (!entity)
        throw StoreError(StoreErrorCode::UnknownEntity, "A fetch request needs a known entity, not '" +
                                                            request.entityName + "'");
    connection();
    if (storeIndexOf(*entity) < 0) return std::nullopt;
    QueryBuilder query(model(), *entity, [this](const EntityDescription& e) { return tableName(e); });
    std::vector<std::string> conditions;
    if (request.predicate) conditions.push_back(query.condition(request.predicate->root()));
    std::string order = columns.empty() ? std::string() : query.ordering(request.sortDescriptors, request.predicate ? &request.predicate->root() : nullptr);
    FetchSQL out{entity, {}, query.parameters()};
    if (std::string exclusion = exclusionClause(*entity, out.parameters); !exclusion.empty()) {
        conditions.push_back(exclusion);
        out.cacheable = false;
    }
    out.sql = "SELECT " + (columns.empty() ? "COUNT(*)" : columns + (withValues ? ", " + rowColumns(*entity, "t0") : ""));
    out.sql += " FROM " + query.fromClause();
    for (size_t i = 0; i < conditions.size(); ++i) out.sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    if (!order.empty()) out.sql += " ORDER BY " + order;
    // A count gets no LIMIT; countForFetchRequest applies it afterwards. A limit of 0 binds -1,
    // which SQLite reads as no limit, and values above the int64 maximum are clamped. Example:
    // limit 0 with offset 10 gives LIMIT -1 OFFSET 10.
    if (!columns.empty() && (request.fetchLimit > 0 || request.fetchOffset > 0)) {
        constexpr uint64_t kMax = std::numeric_limits<int64_t>::max();
        out.sql += " LIMIT ? OFFSET ?";
        out.parameters.emplace_back(request.fetchLimit > 0 ? static_cast<long long>(std::min(request.fetchLimit, kMax))
                                                           : -1LL);
        out.parameters.emplace_back(static_cast<long long>(std::min(request.fetchOffset, kMax)));
    }
    return out;
}

// With values, column 0 is the key and the row starts at column 1, which is why cacheRow is passed
// 1. Only faults take the row; an object that already holds values is not read again. Text that
// depends on pending deletions gets a one-off statement instead of a cached one. The statement is
// reset on failure too, so the cached one can be used again.
std::vector<ManagedObjectPtr> ManagedObjectContext::executeFetchRequest(const FetchRequest& request) {
    std::lock_guard lock(mutex_);
    bool withValues = request.includesPropertyValues;
    auto query = fetchSQL(request, "t0.Z_PK", withValues);
    if (!query) return {};
    // An order that no index gives is sorted in memory, every selected column
    // with it; sorting the keys alone and reading each row by its key then
    // holds no more than the keys at once. A fault reads its row that way when
    // it fires, so that the rows are not all held at once either.
    bool rowsByKey = withValues && request.fetchLimit == 0 && sortsInMemory(*query);
    if (rowsByKey) query = fetchSQL(request, "t0.Z_PK", false);
    startReading(true);
    std::optional<Statement> uncached;
    if (!query->cacheable) uncached.emplace(db_->handle(), query->sql);
    Statement& statement = uncached ? *uncached : db_->prepare(query->sql);
    for (size_t i = 0; i < query->parameters.size(); ++i) statement.bind(static_cast<int>(i + 1), query->parameters[i]);
    std::vector<ManagedObjectPtr> results;
    try {
        while (statement.step()) {
            ObjectID id = permanentID(*query->entity, statement.integer(0));
            ManagedObjectPtr object = registered(id);
            if (!object) {
                object = makeObject(query->entity, id);
                registerObject(object);
            }
            if (withValues && object->fault_) {
                if (!rowsByKey) cacheRow(*object, statement, 1);
                if (!request.returnsObjectsAsFaults) fulfill(*object);
            }
            results.push_back(std::move(object));
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return results;
}

// Plans without bound parameters. Column 3 of EXPLAIN QUERY PLAN is the step's text, and the
// result is cached by SQL text only when the text is cacheable.
bool ManagedObjectContext::sortsInMemory(const FetchSQL& query) {
    if (query.cacheable)
        if (auto known = sortsInMemory_.find(query.sql); known != sortsInMemory_.end()) return known->second;
    bool sorts = false;
    Statement plan(db_->handle(), "EXPLAIN QUERY PLAN " + query.sql);
    while (plan.step()) {
        std::string step = plan.text(3);  // "USE TEMP B-TREE FOR ORDER BY", "… FOR RIGHT PART OF ORDER BY"
        if (step.starts_with("USE TEMP B-TREE FOR ") && step.find("ORDER BY") != std::string::npos) sorts = true;
    }
    if (query.cacheable) sortsInMemory_.emplace(query.sql, sorts);
    return sorts;
}

// Binds the parameters, so the plan can depend on their values.
std::vector<std::string> ManagedObjectContext::queryPlanForFetchRequest(const FetchRequest& request) {
    std::lock_guard lock(mutex_);
    auto query = fetchSQL(request, "t0.Z_PK", request.includesPropertyValues);
    if (!query) return {};
    Statement plan(db_->handle(), "EXPLAIN QUERY PLAN " + query->sql);
    for (size_t i = 0; i < query->parameters.size(); ++i) plan.bind(static_cast<int>(i + 1), query->parameters[i]);
    std::vector<std::string> lines;
    while (plan.step()) lines.push_back(plan.text(3));
    return lines;
}

std::vector<std::string> ManagedObjectContext::queryPlanForSQL(const std::string& sql) {
    std::lock_guard lock(mutex_);
    Statement plan(connection().handle(), "EXPLAIN QUERY PLAN " + sql);
    std::vector<std::string> lines;
    while (plan.step()) lines.push_back(plan.text(3));
    return lines;
}

// Offset and limit are applied to the full count. Example: 25 matching rows with offset 10 and
// limit 20 give 15; an offset of 30 gives 0.
uint64_t ManagedObjectContext::countForFetchRequest(const FetchRequest& request) {
    std::lock_guard lock(mutex_);
    auto query = fetchSQL(request, "", false);
    if (!query) return 0;
    startReading(true);
    std::optional<Statement> uncached;
    if (!query->cacheable) uncached.emplace(db_->handle(), query->sql);
    Statement& statement = uncached ? *uncached : db_->prepare(query->sql);
    for (size_t i = 0; i < query->parameters.size(); ++i) statement.bind(static_cast<int>(i + 1), query->parameters[i]);
    uint64_t count = statement.step() ? static_cast<uint64_t>(statement.integer(0)) : 0;
    statement.reset();
    count = count > request.fetchOffset ? count - request.fetchOffset : 0;
    if (request.fetchLimit > 0) count = std::min(count, request.fetchLimit);
    return count;
}

// Tokens start at 1 and only increase, so none is reused; removing an unknown token does nothing.
int ManagedObjectContext::addDidSaveObserver(SaveObserver observer) {
    std::lock_guard lock(mutex_);
    observers_[++nextObserver_] = std::move(observer);
    return nextObserver_;
}

void ManagedObjectContext::removeDidSaveObserver(int token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
}

// An updated object is faulted only when it has no changes of its own. A deleted object leaves the
// context even with changes: its changes are dropped, it is marked gone, and its context link is
// cleared, so this context's deleteObject then rejects it.
void ManagedObjectContext::mergeChangesFromSave(const SaveNotification& notification) {
    std::lock_guard lock(mutex_);
    for (const auto& id : notification.updatedObjects) {
        ManagedObjectPtr object = registered(id);
        if (object && !object->updated_ && !object->deleted_ && !object->inserted_) turnIntoFault(*object);
    }
    for (const auto& id : notification.deletedObjects) {
        ManagedObjectPtr object = registered(id);
        if (!object) continue;
        registered_.erase(id);
        changed_.erase(object);
        turnIntoFault(*object);
        object->fault_ = false;
        object->gone_ = true;
        object->context_.reset();
    }
}

}  // namespace platform::store
