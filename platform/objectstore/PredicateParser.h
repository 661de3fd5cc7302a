#pragma once

#include "PredicateTree.h"

#include "platform/foundation/Value.h"

#include <string_view>
#include <vector>

namespace platform::store::predicate {

// Parses format text into a tree, taking one argument per %@, %K, %d or %f.
// Throws StoreError(InvalidPredicate) naming what it did not understand.
NodePtr parse(std::string_view format, const std::vector<Value>& arguments);

}  // namespace platform::store::predicate
