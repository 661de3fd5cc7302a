#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cloud {

// The account states of the phone's cloud service, with its numbers.
enum class AccountStatus : int64_t {
    CouldNotDetermine = 0,
    Available = 1,
    Restricted = 2,
    NoAccount = 3,
    TemporarilyUnavailable = 4,
};

// "available", "noAccount", "restricted", "couldNotDetermine", "temporarilyUnavailable".
std::optional<AccountStatus> accountStatusFromName(std::string_view name);

}  // namespace platform::cloud
