/*
 * Implements managed objects: a process-wide registry of entity factories, key lookup against the
 * entity description, fault firing through the context, and attribute and relationship accessors.
 * Every accessor takes the owning context's recursive mutex while that context still exists, fires
 * the fault where it needs values, and hands relationship changes and to-many reads to the
 * context. setValue keeps the pre-change values in committedValues_ on the first change, bumps
 * generation_ and marks the attribute changed, after telling the context through willChange.
 */
#include "ManagedObject.h"

#include "ManagedObjectContext.h"
#include "StoreError.h"

#include "platform/foundation/SystemLog.h"

#include <map>
#include <mutex>

namespace platform::store {

namespace {

std::mutex gClassesMutex;
std::map<std::string, ManagedObject::Factory>& classes() {
    // Allocated once and never freed, so registrations made from other static initializers work
    // whatever their order and the map outlives static destruction.
    static auto* factories = new std::map<std::string, ManagedObject::Factory>();
    return *factories;
}

[[noreturn]] void unknownKey(const std::string& key, const EntityDescription& entity) {
    throw StoreError(StoreErrorCode::UnknownKey,
                     "the entity " + entity.name + " is not key value coding-compliant for the key \"" + key + "\"");
}

}  // namespace

void ManagedObject::registerClass(const std::string& entityName, Factory factory) {
    std::lock_guard lock(gClassesMutex);
    classes()[entityName] = std::move(factory);
}

ManagedObjectPtr ManagedObject::makeInstance(const std::string& entityName) {
    // The factory is copied under the lock and called after it is released, so a factory may
    // itself register classes without deadlocking on the non-recursive mutex.
    Factory factory;
    {
        std::lock_guard lock(gClassesMutex);
        auto it = classes().find(entityName);
        if (it != classes().end()) factory = it->second;
    }
    ManagedObjectPtr object = factory ? factory() : nullptr;
    // An unregistered entity, or a factory that returns null, yields a plain ManagedObject.
    return object ? object : std::make_shared<ManagedObject>();
}

int ManagedObject::attributeIndex(const std::string& key) const {
    auto ref = entity_->property(key);
    // Any key that is not an attribute of the entity, a relationship name included, throws
    // UnknownKey.
    if (ref.kind != EntityDescription::PropertyKind::Attribute) unknownKey(key, *entity_);
    return ref.index;
}

int ManagedObject::relationshipIndex(const std::string& key, bool toMany) const {
    auto ref = entity_->property(key);
    // The kind must match as well: asking for a to-many relationship through a to-one accessor
    // throws UnknownKey.
    if (ref.kind != EntityDescription::PropertyKind::Relationship || entity_->relationships[ref.index].toMany != toMany)
        unknownKey(key, *entity_);
    return ref.index;
}

void ManagedObject::load(ManagedObjectContext& context) {
    if (!fault_) return;
    try {
        context.fulfill(*this);
    } catch (const StoreError& error) {
        // Clearing fault_ and setting gone_ stops each later access from retrying the failed read;
        // the error is only logged.
        fault_ = false;
        gone_ = true;
        SystemLog::write("CoreData: could not fulfill a fault for " + id_.uriRepresentation() + ": " + error.description());
    }
}

ObjectID ManagedObject::objectID() const {
    auto context = context_.lock();
    if (!context) return id_;
    std::lock_guard lock(context->mutex_);
    return id_;
}

std::shared_ptr<ManagedObjectContext> ManagedObject::managedObjectContext() const { return context_.lock(); }

// Holding the shared_ptr keeps the context alive for the call; the lock is taken only when a
// context exists, and it is recursive, so an accessor reached again on the same thread while the
// lock is held does not deadlock.
#define WITH_CONTEXT_LOCK                                  \
    auto context = context_.lock();                       \
    std::unique_lock<std::recursive_mutex> lock;          \
    if (context) lock = std::unique_lock(context->mutex_)

uint64_t ManagedObject::valuesGeneration() {
    WITH_CONTEXT_LOCK;
    // Fires the fault first, so the generation returned belongs to values that have been read.
    if (context) load(*context);
    return generation_;
}

bool ManagedObject::isFault() const {
    WITH_CONTEXT_LOCK;
    return fault_;
}
bool ManagedObject::isInserted() const {
    WITH_CONTEXT_LOCK;
    return inserted_;
}
bool ManagedObject::isUpdated() const {
    WITH_CONTEXT_LOCK;
    return updated_;
}
bool ManagedObject::isDeleted() const {
    WITH_CONTEXT_LOCK;
    return deleted_;
}
bool ManagedObject::hasChanges() const {
    WITH_CONTEXT_LOCK;
    return inserted_ || updated_ || deleted_;
}

Value ManagedObject::valueForKey(const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = attributeIndex(key);
    if (context) load(*context);
    return values_[index];
}

Value ManagedObject::committedValueForKey(const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = attributeIndex(key);
    if (context) load(*context);
    // An empty committedValues_ means nothing changed since the last read or save, so values_ are
    // the committed ones.
    return committedValues_.empty() ? values_[index] : committedValues_[index];
}

void ManagedObject::setValue(const Value& value, const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = attributeIndex(key);
    // Coercion comes before the context check, so a value of the wrong kind throws even on an
    // object without a context.
    Value coerced = entity_->attributes[index].coerce(value);
    if (!context) throw StoreError(StoreErrorCode::InvalidArgument, "the object has no context to change it in");
    load(*context);
    // An equal value of a different type still counts as a change.
    if (values_[index] == coerced && values_[index].type() == coerced.type()) return;
    context->willChange(*this);
    // The snapshot is taken only on the first change: read "a", set "b", set "c", and the
    // committed value stays "a".
    if (committedValues_.empty()) committedValues_ = values_;
    values_[index] = std::move(coerced);
    ++generation_;
    changedAttributes_[index] = true;
}

std::optional<Number> ManagedObject::numberForKey(const std::string& key) { return valueForKey(key).number(); }
std::optional<Date> ManagedObject::dateForKey(const std::string& key) { return valueForKey(key).date(); }
std::optional<std::string> ManagedObject::stringForKey(const std::string& key) {
    Value value = valueForKey(key);
    if (auto text = value.string()) return *text;
    return std::nullopt;
}

ManagedObjectPtr ManagedObject::relatedObjectForKey(const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, false);
    if (!context) return nullptr;
    load(*context);
    auto& state = relationships_[index];
    if (!state.target) return nullptr;
    // The kept target is reused only while it still carries the current target's identifier and
    // its row was found; otherwise it is looked up again.
    if (state.kept && state.kept->id_ == *state.target && !state.kept->gone_) return state.kept;
    ManagedObjectPtr target = context->objectWithID(*state.target);
    // What an object led to once is likely asked for again while it lives.
    if (entity_->relationships[index].keepsTarget) state.kept = target;
    return target;
}

void ManagedObject::setRelatedObject(const ManagedObjectPtr& object, const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, false);
    if (!context) throw StoreError(StoreErrorCode::InvalidArgument, "the object has no context to change it in");
    context->relate(*this, index, object);
}

std::vector<ManagedObjectPtr> ManagedObject::relatedObjectsForKey(const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, true);
    std::vector<ManagedObjectPtr> out;
    if (!context) return out;
    // Read failures are logged and give an empty result, while changes throw.
    try {
        return context->relatedObjects(*this, index);
    } catch (const StoreError& error) {
        SystemLog::write("CoreData: could not read " + key + " of " + id_.uriRepresentation() + ": " + error.description());
        return out;
    }
}

size_t ManagedObject::forEachRelatedObject(const std::string& key,
                                           const std::function<void(const ManagedObjectPtr&)>& each) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, true);
    if (!context) return 0;
    try {
        // As with relatedObjectsForKey, a failed read is logged and reported as zero members.
        return context->forEachRelated(*this, index, each);
    } catch (const StoreError& error) {
        SystemLog::write("CoreData: could not read " + key + " of " + id_.uriRepresentation() + ": " + error.description());
        return 0;
    }
}

void ManagedObject::addRelatedObject(const ManagedObjectPtr& object, const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, true);
    if (!context) throw StoreError(StoreErrorCode::InvalidArgument, "the object has no context to change it in");
    context->addRelated(*this, index, object);
}

void ManagedObject::removeRelatedObject(const ManagedObjectPtr& object, const std::string& key) {
    WITH_CONTEXT_LOCK;
    int index = relationshipIndex(key, true);
    if (!context) throw StoreError(StoreErrorCode::InvalidArgument, "the object has no context to change it in");
    context->removeRelated(*this, index, object);
}

#undef WITH_CONTEXT_LOCK

}  // namespace platform::store
