/*
 * Logs an unrecoverable store error together with its user info to the system log, then ends the
 * process.
 */
#include "StoreFailure.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

#include <cstdlib>

namespace vimo {

void unresolvedError(const platform::store::StoreError& error) {
    platform::SystemLog::write(platform::format("Unresolved error %@, %@",
                                                {error.description(), platform::store::describe(error.userInfo())}));
    std::abort();
}

}  // namespace vimo
