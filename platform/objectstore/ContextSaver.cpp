/*
 * Writes a context's pending changes to the store and reports them. save holds the context lock
 * while ContextSaver applies delete rules, orders and validates the changed objects, and writes
 * them in one transaction; observers are called afterwards. During the write, newRows_ maps each
 * inserted object to its new row and written_ records versions and values taken from the store;
 * finish applies both, renames temporary identifiers and clears all change state.
 */
#include "ContextSaver.h"

#include "Database.h"
#include "StoreSchema.h"

#include <algorithm>
#include <unordered_set>

namespace platform::store {

void ManagedObjectContext::save() {
    SaveNotification notification;
    std::vector<SaveObserver> observers;
    {
        std::lock_guard lock(mutex_);
        // Nothing changed means no transaction and no notification.
        if (changed_.empty()) return;
        notification = ContextSaver(*this).run();
        // Observers are copied under the lock, so the list may change while they run.
        for (const auto& [token, observer] : observers_) observers.push_back(observer);
    }
    // Outside the lock: listeners may be other contexts saving at the same time.
    for (const auto& observer : observers) observer(notification);
    if (coordinator_) coordinator_->didSave(this, notification);
}

SaveNotification ContextSaver::run() {
    // Delete rules run first because cascades add objects to changed_ before it is copied.
    applyDeleteRules();
    objects_.assign(context_.changed_.begin(), context_.changed_.end());
    // Inserted objects get their rows in the order they were made, so that row
    // numbers follow insertion as a reader of the store would expect.
    std::stable_sort(objects_.begin(), objects_.end(), [](const ManagedObjectPtr& a, const ManagedObjectPtr& b) {
        // Inserted objects come first, by ascending temporary number, and the rest keep their
        // relative order. Example: inserted #7, an update and inserted #3 sort as #3, #7, update.
        if (a->inserted_ != b->inserted_) return a->inserted_;
        return a->inserted_ && a->id_.temporaryNumber() < b->id_.temporaryNumber();
    });
    // Validation comes before the write, so a missing value leaves the store untouched.
    validate();
    write();
    return finish();
}

void ContextSaver::applyDeleteRules() {
    std::vector<ManagedObjectPtr> work;
    for (const auto& o : context_.changed_)
        if (o->deleted_) work.push_back(o);
    std::unordered_set<const ManagedObject*> done;
    while (!work.empty()) {
        ManagedObjectPtr deleted = work.back();
        work.pop_back();
        // The done set stops cascade cycles, such as two objects deleting each other, from
        // looping.
        if (!done.insert(deleted.get()).second) continue;
        context_.fulfill(*deleted);
        const EntityDescription& entity = *deleted->entity_;
        for (size_t r = 0; r < entity.relationships.size(); ++r) {
            const auto& relationship = entity.relationships[r];
            std::vector<ObjectID> targets;
            if (relationship.toMany) {
                // To-many targets are read now, while the store still holds the rows that link
                // them.
                context_.loadMembers(*deleted, static_cast<int>(r));
                targets = *deleted->relationships_[r].members;
            } else if (deleted->relationships_[r].target) {
                targets.push_back(*deleted->relationships_[r].target);
            }
            if (targets.empty()) continue;
            switch (relationship.deleteRule) {
                case DeleteRule::NoAction: break;
                case DeleteRule::Deny:
                    // Deletion is denied only by a target that is not itself being deleted, which
                    // includes a target marked by an earlier cascade.
                    for (const auto& id : targets)
                        if (!context_.objectWithID(id)->deleted_)
                            throw StoreError(StoreErrorCode::ValidationMissingMandatoryProperty,
                                             entity.name + "." + relationship.name + " denies the deletion");
                    break;
                case DeleteRule::Cascade:
                    for (const auto& id : targets) {
                        ManagedObjectPtr target = context_.objectWithID(id);
                        // A cascaded object is treated as deleted rather than updated, so no
                        // update is written for it.
                        target->deleted_ = true;
                        target->updated_ = false;
                        context_.changed_.insert(target);
                        work.push_back(target);
                    }
                    break;
                case DeleteRule::Nullify: {
                    if (relationship.inverseIndex < 0) break;
                    int inverse = relationship.inverseIndex;
                    bool inverseToMany =
                        context_.model().entityAt(relationship.destinationIndex).relationships[inverse].toMany;
                    for (const auto& id : targets) {
                        ManagedObjectPtr target = context_.objectWithID(id);
                        // Targets being deleted are skipped; a to-one inverse is cleared only when
                        // it still names the deleted object.
                        if (target->deleted_) continue;
                        if (inverseToMany) {
                            context_.removeMember(*target, inverse, deleted->id_);
                        } else {
                            context_.fulfill(*target);
                            if (target->relationships_[inverse].target == deleted->id_)
                                context_.setTarget(*target, inverse, std::nullopt);
                        }
                    }
                    break;
                }
            }
        }
    }
}

void ContextSaver::validate() {
    for (const auto& o : objects_) {
        // Faults are skipped because their values are not loaded, and deleted objects need no
        // values.
        if (o->deleted_ || o->fault_) continue;
        const EntityDescription& entity = *o->entity_;
        for (size_t i = 0; i < entity.attributes.size(); ++i) {
            if (!entity.attributes[i].optional && o->values_[i].isNull())
                throw StoreError(StoreErrorCode::ValidationMissingMandatoryProperty,
                                 entity.name + "." + entity.attributes[i].name + " is a required value.");
        }
    }
}

std::optional<int64_t> ContextSaver::rowOf(const ObjectID& id) const {
    // A permanent identifier carries its row; a temporary one has a row only once its object was
    // inserted in this save, and none if the object is no longer registered.
    if (!id.isTemporaryID()) return id.row();
    ManagedObjectPtr object = context_.registered(id);
    if (!object) return std::nullopt;
    auto it = newRows_.find(object.get());
    return it == newRows_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// The row given in this save for an inserted object, or else the row in the object's identifier.
int64_t ContextSaver::rowOf(const ManagedObject& object) const {
    auto it = newRows_.find(&object);
    return it == newRows_.end() ? object.id_.row() : it->second;
}

void ContextSaver::write() {
    Database& db = context_.connection();
    // A request's read transaction cannot take the write lock once another
    // connection has committed after its snapshot.
    context_.endReading();
    Transaction transaction(db);
    // A to-one target that has no row yet is bound as NULL here and linked in the second pass.
    for (const auto& o : objects_)
        if (o->inserted_ && !o->deleted_) insert(*o);
    // Second pass: to-one links to objects that got their rows after them.
    for (const auto& o : objects_) {
        if (!o->inserted_ || o->deleted_) continue;
        const EntityDescription& entity = *o->entity_;
        for (size_t r = 0; r < entity.relationships.size(); ++r) {
            const auto& target = o->relationships_[r].target;
            // Example: A and B are new, A was inserted first and A.owner is B; A's insert bound
            // NULL, and this UPDATE sets the column to B's new row.
            if (entity.relationships[r].toMany || !target || !target->isTemporaryID()) continue;
            auto row = rowOf(*target);
            // A target that was not inserted in this save still has no row, and its column stays
            // NULL.
            if (!row) continue;
            Statement& link = db.prepare("UPDATE " + context_.tableName(entity) + " SET " +
                                         sqlName(entity.relationships[r].name) + " = ? WHERE Z_PK = ?");
            link.bind(1, *row);
            link.bind(2, rowOf(*o));
            link.execute();
        }
    }
    for (const auto& o : objects_)
        if (o->updated_ && !o->inserted_ && !o->deleted_) update(*o);
    // Join tables come after every insert so that member rows are known, and deletions come last;
    // objects both inserted and deleted here are never written.
    for (const auto& o : objects_)
        if (!o->deleted_) writeJoinTables(*o);
    for (const auto& o : objects_)
        if (o->deleted_ && !o->inserted_) remove(*o);
    transaction.commit();
}

void ContextSaver::insert(ManagedObject& object) {
    const EntityDescription& entity = *object.entity_;
    Database& db = context_.connection();
    // Z_OPT, the row version, starts at 1 as a literal, so bound values begin at index 1:
    // attributes in model order, then the to-one link columns.
    std::string columns = "Z_OPT", marks = "1";
    for (const auto& a : entity.attributes) columns += ", " + sqlName(a.name), marks += ", ?";
    for (const auto& r : entity.relationships)
        if (!r.toMany) columns += ", " + sqlName(r.name), marks += ", ?";
    Statement& statement =
        db.prepare("INSERT INTO " + context_.tableName(entity) + " (" + columns + ") VALUES (" + marks + ")");
    int column = 1;
    for (const auto& value : object.values_) statement.bind(column++, value);
    for (size_t r = 0; r < entity.relationships.size(); ++r) {
        if (entity.relationships[r].toMany) continue;
        const auto& target = object.relationships_[r].target;
        auto row = target ? rowOf(*target) : std::nullopt;
        if (row) statement.bind(column++, *row);
        else statement.bindNull(column++);
    }
    statement.execute();
    newRows_[&object] = db.lastInsertRowID();
    // Recorded so that finish sets the object's version to match the row.
    written_[&object].version = 1;
}

void ContextSaver::update(ManagedObject& object) {
    const EntityDescription& entity = *object.entity_;
    MergePolicy policy = context_.mergePolicy_;
    std::vector<int> attributes, targets;
    for (size_t i = 0; i < entity.attributes.size(); ++i)
        if (object.changedAttributes_[i] || (policy == MergePolicy::Overwrite && !object.fault_)) attributes.push_back(i);
    for (size_t r = 0; r < entity.relationships.size(); ++r)
        if (!entity.relationships[r].toMany && (object.changedRelationships_[r] || (policy == MergePolicy::Overwrite && !object.fault_)))
            targets.push_back(r);
    if (attributes.empty() && targets.empty()) return;

    Database& db = context_.connection();
    const std::string table = context_.tableName(entity);
    // Optimistic check: the store's Z_OPT must match the version this object last read.
    Statement& current = db.prepare("SELECT Z_OPT FROM " + table + " WHERE Z_PK = ?");
    current.bind(1, object.id_.row());
    bool exists = current.step();
    int64_t storeVersion = exists ? current.integer(0) : 0;
    current.reset();
    if (!exists) {
        if (policy == MergePolicy::Error)
            throw StoreError(StoreErrorCode::MergeConflict, "Could not merge changes: " + object.id_.uriRepresentation() +
                                                                " was deleted from the store");
        // Under any other policy, nothing is written for a row that was deleted elsewhere.
        return;
    }
    Written& written = written_[&object];
    if (storeVersion != object.version_) {
        if (policy == MergePolicy::Error)
            throw StoreError(StoreErrorCode::MergeConflict, "Could not merge changes.",
                             Dictionary{{"conflictList", Value(object.id_.uriRepresentation())},
                                        {"newVersion", Value(static_cast<long long>(storeVersion))},
                                        {"oldVersion", Value(static_cast<long long>(object.version_))}});
        // This context's changed properties win; the others take the store's values.
        ManagedObject fresh;
        fresh.entity_ = object.entity_;
        fresh.values_.assign(entity.attributes.size(), Value());
        fresh.committedValues_.assign(entity.attributes.size(), Value());
        fresh.relationships_.assign(entity.relationships.size(), {});
        // The columns follow the insert's layout: Z_OPT, the attributes, then the to-one links.
        Statement& row = db.prepare("SELECT Z_OPT" + [&] {
            std::string c;
            for (const auto& a : entity.attributes) c += ", " + sqlName(a.name);
            for (const auto& r : entity.relationships)
                if (!r.toMany) c += ", " + sqlName(r.name);
            return c;
        }() + " FROM " + table + " WHERE Z_PK = ?");
        row.bind(1, object.id_.row());
        if (row.step()) context_.readRow(fresh, row, 0);
        row.reset();
        // Columns this object does not write take the store's values once the save is done.
        // Example: version 4 against store version 5, with only attribute 0 changed, writes
        // attribute 0 and Z_OPT 6 and adopts the rest.
        for (size_t i = 0; i < entity.attributes.size(); ++i)
            if (std::find(attributes.begin(), attributes.end(), static_cast<int>(i)) == attributes.end())
                written.adoptedValues.emplace_back(i, fresh.values_[i]);
        for (size_t r = 0; r < entity.relationships.size(); ++r)
            if (!entity.relationships[r].toMany && std::find(targets.begin(), targets.end(), static_cast<int>(r)) == targets.end())
                written.adoptedTargets.emplace_back(r, fresh.relationships_[r].target);
    }
    std::string assignments = "Z_OPT = ?";
    for (int i : attributes) assignments += ", " + sqlName(entity.attributes[i].name) + " = ?";
    for (int r : targets) assignments += ", " + sqlName(entity.relationships[r].name) + " = ?";
    Statement& statement = db.prepare("UPDATE " + table + " SET " + assignments + " WHERE Z_PK = ?");
    int column = 1;
    // The new version is one past the store's version, not the object's, so a merged write still
    // moves past the other writer.
    written.version = storeVersion + 1;
    statement.bind(column++, written.version);
    for (int i : attributes) statement.bind(column++, object.values_[i]);
    for (int r : targets) {
        const auto& target = object.relationships_[r].target;
        auto row = target ? rowOf(*target) : std::nullopt;
        if (row) statement.bind(column++, *row);
        else statement.bindNull(column++);
    }
    // Z_PK is bound last, after the SET values.
    statement.bind(column, object.id_.row());
    statement.execute();
}

void ContextSaver::writeJoinTables(ManagedObject& object) {
    const EntityDescription& entity = *object.entity_;
    Database& db = context_.connection();
    for (size_t r = 0; r < entity.relationships.size(); ++r) {
        const auto& relationship = entity.relationships[r];
        // Only changed relationships whose list is loaded are written, and only from the owning
        // side of the join table.
        if (!object.changedRelationships_[r] || !object.relationships_[r].members) continue;
        if (!relationship.usesJoinTable(context_.model().entityAt(relationship.destinationIndex))) continue;
        auto join = schema::joinTableFor(context_.model(), entity, relationship);
        if (join.sourceColumn != "Z_OWNER") continue;  // the owning side writes the pairs
        std::string table = context_.tableName(*join.owner);
        // The join table lives in the same schema as the owner's table, whose prefix before the
        // dot is kept.
        table = table.substr(0, table.find('.')) + "." + sqlName(join.table);
        int64_t row = rowOf(object);
        // The owner's pairs are replaced with the current list. Members without a row yet are left
        // out, and INSERT OR IGNORE absorbs duplicate pairs.
        Statement& clear = db.prepare("DELETE FROM " + table + " WHERE Z_OWNER = ?");
        clear.bind(1, row);
        clear.execute();
        Statement& add = db.prepare("INSERT OR IGNORE INTO " + table + " (Z_OWNER, Z_MEMBER) VALUES (?, ?)");
        for (const auto& member : *object.relationships_[r].members) {
            auto memberRow = rowOf(member);
            if (!memberRow) continue;
            add.reset();
            add.bind(1, row);
            add.bind(2, *memberRow);
            add.execute();
        }
    }
}

void ContextSaver::remove(ManagedObject& object) {
    const EntityDescription& entity = *object.entity_;
    Database& db = context_.connection();
    Statement& statement = db.prepare("DELETE FROM " + context_.tableName(entity) + " WHERE Z_PK = ?");
    statement.bind(1, object.id_.row());
    statement.execute();
    // Join-table pairs naming this object on its side are removed as well, in every join table of
    // its entity.
    for (const auto& relationship : entity.relationships) {
        if (!relationship.usesJoinTable(context_.model().entityAt(relationship.destinationIndex))) continue;
        auto join = schema::joinTableFor(context_.model(), entity, relationship);
        std::string table = context_.tableName(*join.owner);
        table = table.substr(0, table.find('.')) + "." + sqlName(join.table);
        Statement& pairs = db.prepare("DELETE FROM " + table + " WHERE " + join.sourceColumn + " = ?");
        pairs.bind(1, object.id_.row());
        pairs.execute();
    }
}

SaveNotification ContextSaver::finish() {
    SaveNotification notification;
    std::unordered_map<ObjectID, ObjectID> renamed;
    for (const auto& o : objects_) {
        if (o->deleted_) {
            // Objects inserted and deleted before any save never reached the store, so they are
            // not reported.
            if (!o->inserted_) notification.deletedObjects.push_back(o->id_);
            context_.registered_.erase(o->id_);
            o->context_.reset();
            o->deleted_ = o->inserted_ = o->updated_ = false;
            continue;
        }
        auto written = written_.find(o.get());
        if (o->inserted_) {
            // The new row gives the permanent identifier, and the object is keyed under it.
            ObjectID permanent = context_.permanentID(*o->entity_, newRows_.at(o.get()));
            renamed[o->id_] = permanent;
            o->id_ = permanent;
            context_.registered_[permanent] = o;  // the temporary identifier keeps finding it too
            notification.insertedObjects.push_back(permanent);
        } else if (o->updated_) {
            notification.updatedObjects.push_back(o->id_);
        }
        if (written != written_.end()) {
            // The version and any values adopted from the store during a merge take effect only
            // now, after the commit.
            o->version_ = written->second.version;
            for (auto& [i, value] : written->second.adoptedValues) o->values_[i] = value;
            for (auto& [r, target] : written->second.adoptedTargets) o->relationships_[r].target = target;
        }
        // The saved state becomes the committed state, and every change flag is cleared.
        o->committedValues_.clear();
        for (auto& relationship : o->relationships_) relationship.committedTarget = relationship.target;
        std::fill(o->changedAttributes_.begin(), o->changedAttributes_.end(), false);
        std::fill(o->changedRelationships_.begin(), o->changedRelationships_.end(), false);
        o->inserted_ = o->updated_ = false;
    }
    if (!renamed.empty()) {
        auto rename = [&](ObjectID& id) {
            if (auto it = renamed.find(id); it != renamed.end()) id = it->second;
        };
        // Every live registered object has its links, committed links and member lists moved from
        // temporary to permanent identifiers; an object registered under both keys is visited
        // twice, which rename tolerates.
        for (auto& [id, weak] : context_.registered_) {
            ManagedObjectPtr object = weak.lock();
            if (!object) continue;
            for (auto& relationship : object->relationships_) {
                if (relationship.target) rename(*relationship.target);
                if (relationship.committedTarget) rename(*relationship.committedTarget);
                if (relationship.members)
                    for (auto& member : *relationship.members) rename(member);
            }
        }
    }
    // changed_ is emptied last, since the deleted and cascaded objects it held were all handled
    // above.
    context_.changed_.clear();
    return notification;
}

}  // namespace platform::store
