/*
 * Tests the cloud account status query. Each answer is taken through one asynchronous completion
 * that ask waits on with a semaphore. The tests cover how the PLATFORM_CLOUD_ACCOUNT variable maps
 * to statuses and that the test overrides win over it. They also pin the status numbers, the reply
 * delay, and that waitForDetachedThreads lets an answer that is under way finish and release its
 * completion.
 */
#include "platform/cloudaccount/CloudContainer.h"

#include "platform/foundation/Dispatch.h"

#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace platform::cloud;
using namespace std::chrono_literals;
using vimo::test::ScopedEnvironment;

namespace {

// The defaults are what a test sees when no answer arrived: CouldNotDetermine, no error and a
// default thread id.
struct Answer {
    AccountStatus status = AccountStatus::CouldNotDetermine;
    std::optional<platform::Error> error;
    std::thread::id thread;
};

// Asks once and waits for the answer, failing the test when none comes.
Answer ask(std::chrono::milliseconds patience = 2000ms) {
    // Both are shared with the completion, so a late answer after a timed-out wait still writes
    // into a live object.
    auto answer = std::make_shared<Answer>();
    auto done = std::make_shared<platform::Semaphore>();
    CloudContainer::containerWithIdentifier("iCloud.com.vimo.app")
        ->accountStatusWithCompletionHandler([answer, done](AccountStatus status, const std::optional<platform::Error>& error) {
            answer->status = status;
            answer->error = error;
            answer->thread = std::this_thread::get_id();
            done->signal();
        });
    // EXPECT rather than ASSERT, so a missing answer still returns the default Answer and the
    // caller's checks report against it.
    EXPECT_TRUE(done->waitFor(patience)) << "no answer";
    return *answer;
}

}  // namespace

// Only the exact lowercase names map to their statuses. An unset variable, the empty text and the
// differently cased "Available" all answer NoAccount.
TEST(CloudContainer, StatusComesFromTheDeviceSettingOnAnotherThread) {
    struct Case {
        const char* setting;  // nullptr: unset
        AccountStatus expected;
    } cases[] = {
        {nullptr, AccountStatus::NoAccount},
        {"available", AccountStatus::Available},
        {"noAccount", AccountStatus::NoAccount},
        {"restricted", AccountStatus::Restricted},
        {"couldNotDetermine", AccountStatus::CouldNotDetermine},
        {"temporarilyUnavailable", AccountStatus::TemporarilyUnavailable},
        {"Available", AccountStatus::NoAccount},
        {"", AccountStatus::NoAccount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        // The setting lives for just this iteration of the loop, one case at a time.
        ScopedEnvironment setting("PLATFORM_CLOUD_ACCOUNT", c.setting);
        Answer answer = ask();
        EXPECT_EQ(answer.status, c.expected);
        EXPECT_FALSE(answer.error);
        // The completion must run on a thread other than the test's own.
        EXPECT_NE(answer.thread, std::this_thread::get_id());
    }
}

// Pins each status to its integer, so a reordering of the enumeration fails here.
TEST(CloudContainer, StatusNumbersAreThoseOfThePhone) {
    EXPECT_EQ(static_cast<int64_t>(AccountStatus::CouldNotDetermine), 0);
    EXPECT_EQ(static_cast<int64_t>(AccountStatus::Available), 1);
    EXPECT_EQ(static_cast<int64_t>(AccountStatus::Restricted), 2);
    EXPECT_EQ(static_cast<int64_t>(AccountStatus::NoAccount), 3);
    EXPECT_EQ(static_cast<int64_t>(AccountStatus::TemporarilyUnavailable), 4);
}

// With the environment saying "available", the injected Restricted status and error must be what
// arrives.
TEST(CloudContainer, TestOverrideWinsOverTheSettingAndCarriesAnError) {
    ScopedEnvironment setting("PLATFORM_CLOUD_ACCOUNT", "available");
    AccountService::setStatusForTesting(AccountStatus::Restricted);
    AccountService::setErrorForTesting(platform::Error{4, "CKErrorDomain", "Network unavailable"});
    Answer answer = ask();
    EXPECT_EQ(answer.status, AccountStatus::Restricted);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->description(), "Error Domain=CKErrorDomain Code=4 \"Network unavailable\"");
    // Exactly one account request is counted for the single ask.
    EXPECT_EQ(AccountService::requestCount(), 1);
}

// With a 300 ms reply delay, the answer must be absent after 50 ms and present within 3 s.
TEST(CloudContainer, AnswerWaitsForTheServiceDelay) {
    AccountService::setReplyDelayForTesting(300ms);
    auto done = std::make_shared<platform::Semaphore>();
    CloudContainer::containerWithIdentifier("x")->accountStatusWithCompletionHandler(
        [done](AccountStatus, const std::optional<platform::Error>&) { done->signal(); });
    // The semaphore is unsignalled at this point, so this wait is expected to time out.
    EXPECT_FALSE(done->waitFor(50ms));
    EXPECT_TRUE(done->waitFor(3s));
}

TEST(CloudContainer, AnAnswerUnderWayIsWaitedForWithTheDetachedThreads) {
    AccountService::setReplyDelayForTesting(100ms);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    CloudContainer::containerWithIdentifier("x")->accountStatusWithCompletionHandler(
        [answered](AccountStatus, const std::optional<platform::Error>&) { *answered = true; });
    platform::waitForDetachedThreads();
    EXPECT_TRUE(*answered);
    // A use count of 1 means the completion, and with it its captured copy, was released once the
    // answer was delivered.
    EXPECT_EQ(answered.use_count(), 1) << "the completion is still held";
}
