#pragma once

#include "ManagedObjectModel.h"
#include "ObjectID.h"

#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::store {

class ManagedObjectContext;
class ManagedObject;
using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

// One object of an entity, living in one context. A fault holds only its
// identifier, or the row that the fetch which made it read, and takes its
// values the first time a property is used (reading the row then when no
// fetch did); to-many relationships are read the first time they are used. Reading a property of
// an object whose row has gone gives absent values.
//
// Entity classes derive from this class and register a factory, so that a
// fetch of "VimoDay" hands out VimoDay objects.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    using Factory = std::function<ManagedObjectPtr()>;
    static void registerClass(const std::string& entityName, Factory factory);
    template <class T>
    static void registerClass(const std::string& entityName) {
        registerClass(entityName, [] { return std::make_shared<T>(); });
    }

    ManagedObject() = default;
    virtual ~ManagedObject() = default;
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *entity_; }
    ObjectID objectID() const;
    // None once the context is gone, or after the object's deletion was saved.
    std::shared_ptr<ManagedObjectContext> managedObjectContext() const;

    bool isFault() const;
    bool isInserted() const;
    bool isUpdated() const;
    bool isDeleted() const;
    bool hasChanges() const;

    // Attributes. An unknown key, or a value of the wrong kind, throws StoreError.
    Value valueForKey(const std::string& key);
    void setValue(const Value& value, const std::string& key);
    std::optional<Number> numberForKey(const std::string& key);
    std::optional<std::string> stringForKey(const std::string& key);
    std::optional<Date> dateForKey(const std::string& key);

    // To-one relationships.
    ManagedObjectPtr relatedObjectForKey(const std::string& key);
    void setRelatedObject(const ManagedObjectPtr& object, const std::string& key);
    // To-many relationships (a set; the order is the store's).
    std::vector<ManagedObjectPtr> relatedObjectsForKey(const std::string& key);
    // The same members one at a time, each let go before the next is read
    // unless `each` keeps it: a to-many of thousands is never held whole. The
    // number of members; none, with a log line, when they cannot be read.
    size_t forEachRelatedObject(const std::string& key, const std::function<void(const ManagedObjectPtr&)>& each);
    void addRelatedObject(const ManagedObjectPtr& object, const std::string& key);
    void removeRelatedObject(const ManagedObjectPtr& object, const std::string& key);

    // The values as last read from or written to the store.
    Value committedValueForKey(const std::string& key);

    // A number that changes whenever the attribute values are replaced: read
    // from the store, changed, or dropped when the object turns into a fault
    // again. Reads the row of a fault first. Entity classes key what they
    // derive from their attributes (a parsed text, say) on it.
    uint64_t valuesGeneration();

private:
    friend class ManagedObjectContext;
    static ManagedObjectPtr makeInstance(const std::string& entityName);
    // Reads the row of a fault; a failure leaves the values absent and is logged.
    void load(ManagedObjectContext& context);
    int attributeIndex(const std::string& key) const;
    int relationshipIndex(const std::string& key, bool toMany) const;

    friend class ContextSaver;

    struct Relationship {
        std::optional<ObjectID> target;                  // to-one
        std::optional<std::vector<ObjectID>> members;    // to-many; none until read
        std::optional<ObjectID> committedTarget;
        // The target once handed out, where the model lets it be kept.
        ManagedObjectPtr kept;
    };

    std::shared_ptr<const EntityDescription> entity_;
    std::weak_ptr<ManagedObjectContext> context_;
    ObjectID id_;
    bool fault_ = true;
    bool inserted_ = false;
    bool updated_ = false;
    bool deleted_ = false;
    bool gone_ = false;  // its row was not found
    // A fault whose row a fetch has read already: firing it reads no SQL.
    bool rowRead_ = false;
    uint64_t generation_ = 0;
    int64_t version_ = 0;
    std::vector<Value> values_;
    // The values as last read or saved, kept apart from values_ only once a
    // value has changed since: empty means the same as values_.
    std::vector<Value> committedValues_;
    std::vector<bool> changedAttributes_;
    std::vector<Relationship> relationships_;
    std::vector<bool> changedRelationships_;
};

}  // namespace platform::store
