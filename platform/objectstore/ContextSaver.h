#pragma once

#include "ManagedObjectContext.h"

#include <unordered_map>

namespace platform::store {

// One save of a context: applies the delete rules, checks required
// attributes, writes every change in one transaction and, once it is
// committed, brings the objects up to date with the store.
class ContextSaver {
public:
    explicit ContextSaver(ManagedObjectContext& context) : context_(context) {}
    // Throws StoreError, leaving the context's changes in place.
    SaveNotification run();

private:
    struct Written {
        int64_t version = 0;
        std::vector<std::pair<int, Value>> adoptedValues;               // unchanged attributes the store changed
        std::vector<std::pair<int, std::optional<ObjectID>>> adoptedTargets;
    };

    void applyDeleteRules();
    void validate();
    void write();
    void insert(ManagedObject& object);
    void update(ManagedObject& object);
    void writeJoinTables(ManagedObject& object);
    void remove(ManagedObject& object);
    SaveNotification finish();

    std::optional<int64_t> rowOf(const ObjectID& id) const;
    int64_t rowOf(const ManagedObject& object) const;

    ManagedObjectContext& context_;
    std::vector<ManagedObjectPtr> objects_;
    std::unordered_map<const ManagedObject*, int64_t> newRows_;
    std::unordered_map<const ManagedObject*, Written> written_;
};

}  // namespace platform::store
