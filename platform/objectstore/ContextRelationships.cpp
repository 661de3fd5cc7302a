// Relationship reads and edits of a context, with the inverse side kept in step.
#include "ManagedObjectContext.h"

#include "Database.h"
#include "StoreSchema.h"

#include <algorithm>
#include <utility>

namespace platform::store {

// Builds the member query and reports its shape through withRows. A join table gives only the
// member column, read from the owner's store schema. Otherwise the destination table is read,
// where each member's column named after the inverse holds the source row; the key is in column 0
// and the row's columns start at column 1.
std::string ManagedObjectContext::memberSQL(const EntityDescription& entity, int index, bool& withRows) {
    const RelationshipDescription& relationship = entity.relationships[index];
    const EntityDescription& destination = model().entityAt(relationship.destinationIndex);
    withRows = !relationship.usesJoinTable(destination);
    if (!withRows) {
        auto join = schema::joinTableFor(model(), entity, relationship);
        int store = storeIndexOf(*join.owner);
        // A join table that no store holds cannot be read, so the call fails rather than answering
        // empty.
        if (store < 0) throw StoreError(StoreErrorCode::NoPersistentStores, "No store holds " + join.table);
        return "SELECT " + join.destinationColumn + " FROM " +
               sqlName(PersistentStoreCoordinator::Layout::schemaName(store)) + "." + sqlName(join.table) + " WHERE " +
               join.sourceColumn + " = ?";
    }
    // The members' rows too, so that using them reads nothing more.
    const auto& inverse = destination.relationships[relationship.inverseIndex];
    return "SELECT t0.Z_PK, " + rowColumns(destination, "t0") + " FROM " + tableName(destination) + " t0 WHERE t0." +
           sqlName(inverse.name) + " = ?";
}

void ManagedObjectContext::readMembers(ManagedObject& object, int index, std::vector<ObjectID>* members,
                                       std::vector<ManagedObjectPtr>& holding) {
    bool withRows = false;
    Statement& query = connection().prepare(memberSQL(*object.entity_, index, withRows));
    // A join table gives identifiers only, so when none are to be collected there is nothing to
    // do.
    if (!withRows && !members) return;
    const auto& destination = model().entities()[object.entity_->relationships[index].destinationIndex];
    query.bind(1, object.id_.row());
    try {
        while (query.step()) {
            ObjectID id = permanentID(*destination, query.integer(0));
            if (withRows) {
                // Known objects get their rows refreshed. Unknown ones are created only when
                // members are being collected, so a re-read with members null fills only objects
                // already registered.
                ManagedObjectPtr member = registered(id);
                if (!member && members) {
                    member = makeObject(destination, id);
                    registerObject(member);
                }
                if (member) {
                    cacheRow(*member, query, 1);
                    // holding keeps a strong reference, since the registry alone does not keep the
                    // object alive until the caller takes it.
                    holding.push_back(std::move(member));
                }
            }
            if (members) members->push_back(id);
        }
    } catch (...) {
        // The statement comes from the connection's cache, so it is reset on every exit, including
        // a thrown error, before the error is rethrown.
        query.reset();
        throw;
    }
    query.reset();
}

void ManagedObjectContext::loadMembers(ManagedObject& object, int index, std::vector<ManagedObjectPtr>& holding) {
    startReading(false);
    auto& state = object.relationships_[index];
    // Once loaded, members stay on the object and answer every later call.
    if (state.members) return;
    const RelationshipDescription& relationship = object.entity_->relationships[index];
    const EntityDescription& destination = model().entityAt(relationship.destinationIndex);
    std::vector<ObjectID> members;
    // A temporary object has no store rows, so its list starts empty and comes only from this
    // context's changes.
    if (!object.id_.isTemporaryID()) readMembers(object, index, &members, holding);
    if (!relationship.usesJoinTable(destination)) {
        // The store does not know yet where unsaved changes of this context moved objects.
        for (const auto& other : changed_) {
            // Faults are skipped because their targets are not in memory, and only objects of
            // exactly the destination entity are checked. Example: the store gives {A, B}, B now
            // points elsewhere and unsaved C points here, so the list becomes {A, C}.
            if (other->entity_.get() != &destination || other->fault_) continue;
            const auto& target = other->relationships_[relationship.inverseIndex].target;
            bool pointsHere = target && *target == object.id_;
            auto found = std::find(members.begin(), members.end(), other->id_);
            if (pointsHere && found == members.end()) members.push_back(other->id_);
            if (!pointsHere && found != members.end()) members.erase(found);
        }
    }
    // Join-table lists need no such overlay, because addMember and removeMember edit the loaded
    // list directly.
    state.members = std::move(members);
}

void ManagedObjectContext::loadMembers(ManagedObject& object, int index) {
    // holding is discarded on return, so members read along stay alive only while something else
    // refers to them.
    std::vector<ManagedObjectPtr> holding;
    loadMembers(object, index, holding);
}

std::vector<ManagedObjectPtr> ManagedObjectContext::relatedObjects(ManagedObject& object, int index) {
    std::vector<ManagedObjectPtr> holding;  // the members read along, alive until handed out
    loadMembers(object, index, holding);
    const auto& members = *object.relationships_[index].members;
    std::vector<ManagedObjectPtr> out;
    out.reserve(members.size());
    bool madeAfresh = false;
    // A registered member is used as it is; any other comes from objectWithID, and only permanent
    // ones can have rows to read.
    for (const auto& id : members) {
        ManagedObjectPtr member = registered(id);
        if (!member) {
            member = objectWithID(id);
            if (!id.isTemporaryID()) madeAfresh = true;
        }
        out.push_back(std::move(member));
    }
    // Members let go since the relationship was first read come back with
    // one query for all of them, not one each.
    if (madeAfresh && !object.id_.isTemporaryID()) readMembers(object, index, nullptr, holding);
    return out;
}

size_t ManagedObjectContext::forEachRelated(ManagedObject& object, int index,
                                            const std::function<void(const ManagedObjectPtr&)>& each) {
    startReading(false);
    const RelationshipDescription& relationship = object.entity_->relationships[index];
    const auto& destination = model().entities()[relationship.destinationIndex];
    bool changesThere = std::any_of(changed_.begin(), changed_.end(),
                                    [&](const ManagedObjectPtr& o) { return o->entity_ == destination; });
    // Streaming below runs only when the list is not cached, the object is saved, no unsaved
    // object of the destination entity could change the list, and the link lives in the
    // destination rows; otherwise the full list is built first.
    if (object.relationships_[index].members || object.id_.isTemporaryID() || changesThere ||
        relationship.usesJoinTable(*destination)) {
        std::vector<ManagedObjectPtr> members = relatedObjects(object, index);
        // std::exchange hands each member over and empties its slot, so the vector stops holding a
        // member once it has been visited; the slot count still gives the size.
        for (auto& member : members) each(std::exchange(member, nullptr));
        return members.size();
    }
    // Kept apart from the connection's cache, which `each` may reset by
    // reading members of the same relationship; a visit inside a visit of
    // the same relationship gets a statement of its own.
    bool withRows = false;
    std::string sql = memberSQL(*object.entity_, index, withRows);
    Database& db = connection();
    VisitStatement& kept = visitStatements_[sql];
    std::optional<Statement> own;
    if (kept.inUse) own.emplace(db.handle(), sql);
    else if (!kept.statement) kept.statement = std::make_unique<Statement>(db.handle(), sql);
    Statement& query = own ? *own : *kept.statement;
    struct Release {
        Statement& query;
        VisitStatement* kept;
        // Runs on every exit, including an exception thrown by each, so the kept statement is
        // reset and free for the next visit.
        ~Release() {
            query.reset();
            if (kept) kept->inUse = false;
        }
    } release{query, own ? nullptr : &kept};
    if (!own) kept.inUse = true;
    query.bind(1, object.id_.row());
    std::vector<ObjectID> members;
    while (query.step()) {
        ObjectID id = permanentID(*destination, query.integer(0));
        ManagedObjectPtr member = registered(id);
        if (!member) {
            member = makeObject(destination, id);
            registerObject(member);
        }
        cacheRow(*member, query, 1);
        members.push_back(id);
        each(member);
    }
    // The list is stored only when the loop ends normally, so a thrown visit leaves the
    // relationship unloaded.
    object.relationships_[index].members = std::move(members);
    return object.relationships_[index].members->size();
}

void ManagedObjectContext::setTarget(ManagedObject& object, int index, const std::optional<ObjectID>& target) {
    // The object's stored state is loaded before it is marked changed; changedRelationships_ is
    // what save reads to choose the columns and join tables to write.
    fulfill(object);
    willChange(object);
    object.relationships_[index].target = target;
    object.relationships_[index].kept.reset();
    object.changedRelationships_[index] = true;
}

void ManagedObjectContext::addMember(ManagedObject& object, int index, const ObjectID& member) {
    const auto& relationship = object.entity_->relationships[index];
    // A join-table list is loaded first, because save rewrites all pairs from it and skips a list
    // that was never loaded; a list held in destination rows is edited only if already loaded,
    // since loadMembers overlays changed objects later anyway.
    if (relationship.usesJoinTable(model().entityAt(relationship.destinationIndex))) loadMembers(object, index);
    auto& members = object.relationships_[index].members;
    if (members && std::find(members->begin(), members->end(), member) == members->end()) members->push_back(member);
    willChange(object);
    object.changedRelationships_[index] = true;
}

void ManagedObjectContext::removeMember(ManagedObject& object, int index, const ObjectID& member) {
    const auto& relationship = object.entity_->relationships[index];
    if (relationship.usesJoinTable(model().entityAt(relationship.destinationIndex))) loadMembers(object, index);
    auto& members = object.relationships_[index].members;
    if (members) std::erase(*members, member);
    willChange(object);
    object.changedRelationships_[index] = true;
}

namespace {
void checkRelatable(const ManagedObject& object, const ManagedObjectPtr& other, const RelationshipDescription& r,
                    const ManagedObjectContext* context) {
    // A null partner passes, so a to-one link can be cleared; otherwise both objects must share
    // this context, and the partner's entity name must equal the destination's exactly.
    if (!other) return;
    if (other->managedObjectContext().get() != context)
        throw StoreError(StoreErrorCode::InvalidArgument,
                         "Illegal attempt to relate objects of different contexts (" + r.name + ")");
    if (other->entity().name != r.destinationEntityName)
        throw StoreError(StoreErrorCode::InvalidArgument, "Unacceptable type of object for " + object.entity().name +
                                                              "." + r.name + ": " + other->entity().name);
}
}  // namespace

void ManagedObjectContext::relate(ManagedObject& object, int index, const ManagedObjectPtr& target) {
    std::lock_guard lock(mutex_);
    const auto& relationship = object.entity_->relationships[index];
    checkRelatable(object, target, relationship, this);
    fulfill(object);
    std::optional<ObjectID> next;
    if (target) next = target->id_;
    std::optional<ObjectID> previous = object.relationships_[index].target;
    if (previous == next) return;
    setTarget(object, index, next);
    if (relationship.inverseIndex < 0) return;
    int inverseIndex = relationship.inverseIndex;
    const auto& inverse = model().entityAt(relationship.destinationIndex).relationships[inverseIndex];
    // The previous target stops pointing back: it loses this object from its list, or its to-one
    // link is cleared if it still names this object.
    if (previous) {
        ManagedObjectPtr old = objectWithID(*previous);
        if (inverse.toMany) {
            removeMember(*old, inverseIndex, object.id_);
        } else {
            fulfill(*old);
            if (old->relationships_[inverseIndex].target == object.id_) setTarget(*old, inverseIndex, std::nullopt);
        }
    }
    if (target) {
        if (inverse.toMany) {
            addMember(*target, inverseIndex, object.id_);
        } else {
            fulfill(*target);
            auto partner = target->relationships_[inverseIndex].target;
            // For one-to-one links, the target's former partner, an object of this entity, is cut
            // loose. Example: A and B are partners; relate(C, B) clears A's link, then B points to
            // C.
            if (partner && *partner != object.id_) {
                ManagedObjectPtr abandoned = objectWithID(*partner);
                fulfill(*abandoned);
                if (abandoned->relationships_[index].target == target->id_) setTarget(*abandoned, index, std::nullopt);
            }
            setTarget(*target, inverseIndex, object.id_);
        }
    }
}

void ManagedObjectContext::addRelated(ManagedObject& object, int index, const ManagedObjectPtr& member) {
    std::lock_guard lock(mutex_);
    if (!member) return;
    const auto& relationship = object.entity_->relationships[index];
    checkRelatable(object, member, relationship, this);
    if (relationship.inverseIndex >= 0) {
        const auto& inverse = model().entityAt(relationship.destinationIndex).relationships[relationship.inverseIndex];
        if (!inverse.toMany) {
            // With a to-one inverse the edit is made from the member's side, where relate updates
            // both sides and drops the member from any former owner's list; relate takes mutex_
            // again on the same thread.
            relate(*member, relationship.inverseIndex, object.shared_from_this());
            return;
        }
        addMember(*member, relationship.inverseIndex, object.id_);
    }
    // Without an inverse only this side changes; with a to-many inverse, both lists have gained an
    // entry.
    addMember(object, index, member->id_);
}

void ManagedObjectContext::removeRelated(ManagedObject& object, int index, const ManagedObjectPtr& member) {
    std::lock_guard lock(mutex_);
    if (!member) return;
    const auto& relationship = object.entity_->relationships[index];
    checkRelatable(object, member, relationship, this);
    if (relationship.inverseIndex >= 0) {
        const auto& inverse = model().entityAt(relationship.destinationIndex).relationships[relationship.inverseIndex];
        if (!inverse.toMany) {
            fulfill(*member);
            // Only a member that still points to this object is released; relate with nullptr then
            // removes it from this object's list through the inverse.
            if (member->relationships_[relationship.inverseIndex].target == object.id_)
                relate(*member, relationship.inverseIndex, nullptr);
            return;
        }
        removeMember(*member, relationship.inverseIndex, object.id_);
    }
    removeMember(object, index, member->id_);
}

}  // namespace platform::store
