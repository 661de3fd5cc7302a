#pragma once

#include "Predicate.h"
#include "SortDescriptor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::store {

struct FetchRequest {
    std::string entityName;
    PredicatePtr predicate;  // none: every object of the entity
    std::vector<SortDescriptor> sortDescriptors;
    uint64_t fetchLimit = 0;  // 0: no limit
    uint64_t fetchOffset = 0;
    // Faults hold only their identifier and read their row when first used.
    bool returnsObjectsAsFaults = true;
    // NO reads identifiers only, whatever returnsObjectsAsFaults says.
    bool includesPropertyValues = true;

    static FetchRequest fetchRequestWithEntityName(std::string name) {
        FetchRequest request;
        request.entityName = std::move(name);
        return request;
    }
};

}  // namespace platform::store
