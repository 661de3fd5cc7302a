/*
 * Maps the camel-case names of account states to their enum values by exact, case-sensitive
 * comparison.
 */
#include "AccountStatus.h"

namespace platform::cloud {

std::optional<AccountStatus> accountStatusFromName(std::string_view name) {
    if (name == "available") return AccountStatus::Available;
    if (name == "noAccount") return AccountStatus::NoAccount;
    if (name == "restricted") return AccountStatus::Restricted;
    if (name == "couldNotDetermine") return AccountStatus::CouldNotDetermine;
    if (name == "temporarilyUnavailable") return AccountStatus::TemporarilyUnavailable;
    // Any other spelling, such as "Available" or an empty name, gives no status and leaves the
    // fallback to the caller.
    return std::nullopt;
}

}  // namespace platform::cloud
