#pragma once

#include "AccountStatus.h"

#include "platform/foundation/Error.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::cloud {

// A cloud container, asked for the state of the device's cloud account. The
// answer comes on a thread of its own, after the simulated service's delay,
// from the simulated device settings: PLATFORM_CLOUD_ACCOUNT ("available",
// "noAccount", …; noAccount when unset or unknown) unless a test set one.
class CloudContainer {
public:
    using Completion = std::function<void(AccountStatus status, const std::optional<platform::Error>& error)>;

    static std::shared_ptr<CloudContainer> containerWithIdentifier(std::string identifier);

    const std::string& containerIdentifier() const { return identifier_; }
    void accountStatusWithCompletionHandler(Completion completion) const;

    explicit CloudContainer(std::string identifier) : identifier_(std::move(identifier)) {}

private:
    std::string identifier_;
};

// The simulated account service, as tests set it.
class AccountService {
public:
    // The status every answer carries now.
    static AccountStatus currentStatus();
    static void setStatusForTesting(std::optional<AccountStatus> status);
    static void setErrorForTesting(std::optional<platform::Error> error);
    static void setReplyDelayForTesting(std::chrono::milliseconds delay);
    // How many account-status questions were asked in this process.
    static int requestCount();
};

}  // namespace platform::cloud
