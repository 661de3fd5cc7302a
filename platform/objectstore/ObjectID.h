#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::store {

// Identifies one object across every context of a container: its entity, the
// store that holds it and its row. An object that has not been saved yet has
// a temporary identifier, replaced by a permanent one when it is saved.
class ObjectID {
public:
    ObjectID() = default;
    static ObjectID permanent(std::string entityName, std::string storeIdentifier, int64_t row);
    static ObjectID temporary(std::string entityName);

    const std::string& entityName() const { return entityName_; }
    const std::string& storeIdentifier() const { return storeIdentifier_; }
    int64_t row() const { return row_; }
    bool isTemporaryID() const { return temporary_ != 0; }
    // Temporary identifiers count up in the order objects were inserted.
    uint64_t temporaryNumber() const { return temporary_; }
    bool isValid() const { return !entityName_.empty(); }

    // "x-coredata://<store>/VimoDay/p12", "x-coredata:///VimoDay/t3" for a temporary one.
    std::string uriRepresentation() const;

    friend bool operator==(const ObjectID& a, const ObjectID& b) {
        return a.row_ == b.row_ && a.temporary_ == b.temporary_ && a.entityName_ == b.entityName_ &&
               a.storeIdentifier_ == b.storeIdentifier_;
    }
    size_t hash() const;

private:
    std::string entityName_;
    std::string storeIdentifier_;
    int64_t row_ = 0;
    uint64_t temporary_ = 0;
};

}  // namespace platform::store

template <>
struct std::hash<platform::store::ObjectID> {
    size_t operator()(const platform::store::ObjectID& id) const { return id.hash(); }
};
