#pragma once

#include "platform/objectstore/StoreError.h"

namespace vimo {

// The store cannot go on (a store that does not load, a main context that
// does not save): logs "Unresolved error <error>, <user info>" and aborts.
[[noreturn]] void unresolvedError(const platform::store::StoreError& error);

}  // namespace vimo
