/*
 * Simulates the cloud account service for tests and for running without a device. One process-wide
 * Settings block, guarded by its mutex, holds the status, error and reply delay that tests set
 * through AccountService; a ProcessState reset clears it along with the request counter. Each
 * status request takes a snapshot of those values on the caller's thread and answers on a detached
 * thread, so an answer reflects the settings in force when the request was made.
 */
#include "CloudContainer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/ProcessState.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace platform::cloud {

namespace {

struct Settings {
    std::mutex mutex;
    std::optional<AccountStatus> status;
    std::optional<platform::Error> error;
    std::chrono::milliseconds delay{0};
};

std::atomic<int> gRequests{0};

Settings& settings() {
    static auto* shared = new Settings();  // answers may still run while the process exits
    // Registered once, on the first call to settings(); each later reset returns every test
    // setting to its default.
    static const bool registered = platform::ProcessState::onReset([] {
        std::lock_guard lock(shared->mutex);
        shared->status.reset();
        shared->error.reset();
        shared->delay = std::chrono::milliseconds(0);
        gRequests = 0;
    });
    (void)registered;
    return *shared;
}

}  // namespace

std::shared_ptr<CloudContainer> CloudContainer::containerWithIdentifier(std::string identifier) {
    return std::make_shared<CloudContainer>(std::move(identifier));
}

void CloudContainer::accountStatusWithCompletionHandler(Completion completion) const {
    // Counted when asked, before any answer arrives, so requestCount includes requests still
    // waiting out their delay.
    ++gRequests;
    std::chrono::milliseconds delay;
    std::optional<platform::Error> error;
    {
        std::lock_guard lock(settings().mutex);
        delay = settings().delay;
        error = settings().error;
    }
    AccountStatus status = AccountService::currentStatus();
    // The completion moves into the thread; an empty completion is skipped, but the delay is still
    // waited out.
    platform::detachThread([completion = std::move(completion), delay, status, error] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        if (completion) completion(status, error);
    });
}

AccountStatus AccountService::currentStatus() {
    {
        std::lock_guard lock(settings().mutex);
        // A status set by a test wins over the environment.
        if (settings().status) return *settings().status;
    }
    const char* setting = std::getenv("PLATFORM_CLOUD_ACCOUNT");
    if (!setting) return AccountStatus::NoAccount;
    // An unset variable or an unknown name such as "Available" both give NoAccount.
    return accountStatusFromName(setting).value_or(AccountStatus::NoAccount);
}

void AccountService::setStatusForTesting(std::optional<AccountStatus> status) {
    std::lock_guard lock(settings().mutex);
    settings().status = status;
}

void AccountService::setErrorForTesting(std::optional<platform::Error> error) {
    std::lock_guard lock(settings().mutex);
    settings().error = std::move(error);
}

void AccountService::setReplyDelayForTesting(std::chrono::milliseconds delay) {
    std::lock_guard lock(settings().mutex);
    settings().delay = delay;
}

int AccountService::requestCount() { return gRequests; }

}  // namespace platform::cloud
