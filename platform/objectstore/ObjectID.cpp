#include "ObjectID.h"

#include <atomic>

namespace platform::store {

ObjectID ObjectID::permanent(std::string entityName, std::string storeIdentifier, int64_t row) {
    ObjectID id;
    id.entityName_ = std::move(entityName);
    id.storeIdentifier_ = std::move(storeIdentifier);
    id.row_ = row;
    return id;
}

ObjectID ObjectID::temporary(std::string entityName) {
    static std::atomic<uint64_t> counter{0};
    ObjectID id;
    id.entityName_ = std::move(entityName);
    id.temporary_ = ++counter;
    return id;
}

std::string ObjectID::uriRepresentation() const {
    if (isTemporaryID()) return "x-coredata:///" + entityName_ + "/t" + std::to_string(temporary_);
    return "x-coredata://" + storeIdentifier_ + "/" + entityName_ + "/p" + std::to_string(row_);
}

size_t ObjectID::hash() const {
    size_t h = std::hash<std::string>()(entityName_);
    h ^= std::hash<int64_t>()(row_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<uint64_t>()(temporary_) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

}  // namespace platform::store
