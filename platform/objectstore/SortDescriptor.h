#pragma once

#include <string>

namespace platform::store {

// Orders fetch results by a key path (attributes, also through to-one relationships).
struct SortDescriptor {
    enum class Comparator { Compare, CaseInsensitiveCompare };

    std::string key;
    bool ascending = true;
    Comparator comparator = Comparator::Compare;

    static SortDescriptor sortDescriptorWithKey(std::string key, bool ascending,
                                                Comparator comparator = Comparator::Compare) {
        return SortDescriptor{std::move(key), ascending, comparator};
    }
};

}  // namespace platform::store
