/*
 * Creates object identifiers and interns each entity and store pair once, so identifiers compare
 * and hash by Scope pointer, row and temporary number without comparing texts.
 */
#include "ObjectID.h"

#include <atomic>
#include <map>
#include <mutex>

namespace platform::store {

const ObjectID::Scope ObjectID::kNone;

const ObjectID::Scope* ObjectID::scope(const std::string& entityName, const std::string& storeIdentifier) {
    // The empty pair maps to kNone, the scope a default-constructed identifier already holds, so
    // the two compare equal.
    if (entityName.empty() && storeIdentifier.empty()) return &kNone;
    static std::mutex mutex;
    // Map nodes stay where they are, so the Scopes they hold can be pointed at.
    static auto* scopes = new std::map<std::pair<std::string, std::string>, Scope>();  // never freed
    std::lock_guard lock(mutex);
    // try_emplace inserts a blank Scope under the lock; filling it only when added leaves an
    // existing Scope, and every pointer to it, unchanged.
    auto [it, added] = scopes->try_emplace({entityName, storeIdentifier});
    if (added) it->second = Scope{entityName, storeIdentifier};
    return &it->second;
}

ObjectID ObjectID::permanent(const Scope* scope, int64_t row) {
    ObjectID id;
    // A null scope falls back to kNone.
    id.scope_ = scope ? scope : &kNone;
    id.row_ = row;
    return id;
}

ObjectID ObjectID::permanent(const std::string& entityName, const std::string& storeIdentifier, int64_t row) {
    return permanent(scope(entityName, storeIdentifier), row);
}

ObjectID ObjectID::temporary(const std::string& entityName) {
    static std::atomic<uint64_t> counter{0};
    ObjectID id;
    id.scope_ = scope(entityName, std::string());
    // Pre-increment makes the first number 1, since 0 marks a permanent identifier; the atomic
    // gives each thread a distinct number.
    id.temporary_ = ++counter;
    return id;
}

std::string ObjectID::uriRepresentation() const {
    if (isTemporaryID()) return "x-coredata:///" + entityName() + "/t" + std::to_string(temporary_);
    return "x-coredata://" + storeIdentifier() + "/" + entityName() + "/p" + std::to_string(row_);
}

size_t ObjectID::hash() const {
    size_t h = std::hash<const void*>()(scope_);
    h ^= std::hash<int64_t>()(row_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<uint64_t>()(temporary_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

}  // namespace platform::store
