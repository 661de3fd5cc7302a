#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::store {

// Identifies one object across every context of a container: its entity, the
// store that holds it and its row. An object that has not been saved yet has
// a temporary identifier, replaced by a permanent one when it is saved.
//
// The entity and store names are held once per process and shared by every
// identifier that names them, so an identifier is three words and copies
// without allocating: a context holds one per object and per related object.
class ObjectID {
public:
    // An entity's name with the identifier of the store that holds it.
    struct Scope {
        std::string entityName;
        std::string storeIdentifier;
    };
    // The one Scope of the pair; never freed.
    static const Scope* scope(const std::string& entityName, const std::string& storeIdentifier);

    ObjectID() = default;
    static ObjectID permanent(const Scope* scope, int64_t row);
    static ObjectID permanent(const std::string& entityName, const std::string& storeIdentifier, int64_t row);
    static ObjectID temporary(const std::string& entityName);

    const std::string& entityName() const { return scope_->entityName; }
    const std::string& storeIdentifier() const { return scope_->storeIdentifier; }
    int64_t row() const { return row_; }
    bool isTemporaryID() const { return temporary_ != 0; }
    // Temporary identifiers count up in the order objects were inserted.
    uint64_t temporaryNumber() const { return temporary_; }
    bool isValid() const { return !scope_->entityName.empty(); }

    // "x-coredata://<store>/VimoDay/p12", "x-coredata:///VimoDay/t3" for a temporary one.
    std::string uriRepresentation() const;

    friend bool operator==(const ObjectID& a, const ObjectID& b) {
        return a.row_ == b.row_ && a.temporary_ == b.temporary_ && a.scope_ == b.scope_;
    }
    size_t hash() const;

private:
    static const Scope kNone;

    const Scope* scope_ = &kNone;
    int64_t row_ = 0;
    uint64_t temporary_ = 0;
};

}  // namespace platform::store

template <>
struct std::hash<platform::store::ObjectID> {
    size_t operator()(const platform::store::ObjectID& id) const { return id.hash(); }
};
