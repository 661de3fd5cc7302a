/*
 * Tests the shared WidgetCenter against a FakeBackend installed around each test, and once against
 * the file backend under a temporary containers root. getCurrentConfigurations answers on another
 * thread, so the fixture helper blocks on a semaphore, for at most ten seconds, before returning
 * the answer. reloadAllTimelines is checked without waiting, so it must reach the backend before
 * it returns. The first test pins the family names and their parsing.
 */
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "platform/widgetkit/WidgetHostFileBackend.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace platform;
using vimo::test::TempDir;

// allWidgetFamilies must list the families in exactly this order, and each name must read back to
// the same family.
TEST(WidgetFamily, DebugDescriptionsAreThePhonesAndReadBack) {
    struct Case {
        WidgetFamily family;
        const char* text;
    };
    const Case cases[] = {
        {WidgetFamily::systemSmall, "systemSmall"},
        {WidgetFamily::systemMedium, "systemMedium"},
        {WidgetFamily::systemLarge, "systemLarge"},
        {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
        {WidgetFamily::accessoryCircular, "accessoryCircular"},
        {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
        {WidgetFamily::accessoryInline, "accessoryInline"},
    };
    ASSERT_EQ(allWidgetFamilies().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(allWidgetFamilies()[i], cases[i].family);
        EXPECT_EQ(debugDescription(cases[i].family), cases[i].text);
        EXPECT_EQ(widgetFamilyNamed(cases[i].text), cases[i].family);
    }
    // Only the exact spelling parses: empty, short, wrong-case, trailing-space and unknown names
    // all give nullopt.
    for (const char* unknown : {"", "small", "SystemSmall", "systemSmall ", "accessoryCorner"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(widgetFamilyNamed(unknown), std::nullopt);
    }
}

class FakeBackend : public WidgetCenterBackend {
public:
    // Atomic because the centre may call the backend from its own thread while the test thread
    // reads the count.
    void reloadAllTimelines() override { ++reloads; }
    CurrentConfigurationsResult currentConfigurations() override { return result; }

    std::atomic<int> reloads = 0;
    // An empty list, so a test that sets nothing gets a successful empty answer.
    CurrentConfigurationsResult result = std::vector<WidgetInfo>{};
};

class WidgetCenterTest : public ::testing::Test {
protected:
    // Installed before each test and cleared after, so no fake outlives its test in the shared
    // centre.
    void SetUp() override { WidgetCenter::setBackendForTesting(fake_); }
    void TearDown() override { WidgetCenter::setBackendForTesting(nullptr); }

    // The answer, after waiting for the widget centre's thread.
    CurrentConfigurationsResult currentConfigurations(std::thread::id* answeredOn = nullptr) {
        Semaphore done;
        // Starts as an Error, so a completion that never runs leaves a failing answer rather than
        // an empty success.
        CurrentConfigurationsResult answer = Error{};
        WidgetCenter::shared()->getCurrentConfigurations([&](const CurrentConfigurationsResult& result) {
            answer = result;
            if (answeredOn) *answeredOn = std::this_thread::get_id();
            done.signal();
        });
        // On timeout the test fails and the initial Error is returned.
        EXPECT_TRUE(done.waitFor(std::chrono::seconds(10)));
        return answer;
    }

    std::shared_ptr<FakeBackend> fake_ = std::make_shared<FakeBackend>();
};

TEST_F(WidgetCenterTest, AnswersOnItsOwnThreadWithTheBackendsResult) {
    fake_->result = std::vector<WidgetInfo>{{"WaterWidget", WidgetFamily::systemMedium}};
    std::thread::id answeredOn;
    auto answer = currentConfigurations(&answeredOn);
    // The completion ran on a thread other than the caller's.
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    ASSERT_TRUE(std::holds_alternative<std::vector<WidgetInfo>>(answer));
    EXPECT_EQ(std::get<std::vector<WidgetInfo>>(answer),
              (std::vector<WidgetInfo>{{"WaterWidget", WidgetFamily::systemMedium}}));

    // A backend error is passed through with its message.
    fake_->result = Error{3, "Test", "no host"};
    answer = currentConfigurations();
    ASSERT_TRUE(std::holds_alternative<Error>(answer));
    EXPECT_EQ(std::get<Error>(answer).message, "no host");
}

TEST_F(WidgetCenterTest, AnswersInTheOrderAskedAndToleratesAnEmptyCompletion) {
    std::vector<int> order;
    std::mutex mutex;
    Semaphore done;
    // A null completion is queued first; the three later answers must still arrive, so it is
    // skipped without stalling the queue.
    WidgetCenter::shared()->getCurrentConfigurations(nullptr);
    for (int i = 0; i < 3; ++i) {
        WidgetCenter::shared()->getCurrentConfigurations([&, i](const CurrentConfigurationsResult&) {
            // The completions run off the test thread, so the mutex guards the order vector.
            std::lock_guard lock(mutex);
            order.push_back(i);
            done.signal();
        });
    }
    // One wait per completion.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(done.waitFor(std::chrono::seconds(10)));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(WidgetCenterTest, ReloadReachesTheBackendBeforeReturning) {
    WidgetCenter::shared()->reloadAllTimelines();
    WidgetCenter::shared()->reloadAllTimelines();
    // Both reloads are counted at once, with no waiting, so each call is finished when it returns.
    EXPECT_EQ(fake_->reloads, 2);
}

TEST_F(WidgetCenterTest, WithoutATestBackendUsesTheWidgetHostFolderOfTheContainersRoot) {
    // Clears the fake so the centre falls back to its own backend, which reads the widget host
    // folder under the root set below.
    WidgetCenter::setBackendForTesting(nullptr);
    TempDir root;
    ScopedContainersRoot scopedRoot(root.path());
    vimo::test::writeFile(root / ".widget-host/installed.json", R"([{"kind": "FastingWidget", "family": "systemSmall"}])");

    auto answer = currentConfigurations();
    ASSERT_TRUE(std::holds_alternative<std::vector<WidgetInfo>>(answer));
    EXPECT_EQ(std::get<std::vector<WidgetInfo>>(answer),
              (std::vector<WidgetInfo>{{"FastingWidget", WidgetFamily::systemSmall}}));

    WidgetCenter::shared()->reloadAllTimelines();
    // A separate backend over the same root reads the count the centre's reload wrote, so the
    // count lives in the file.
    EXPECT_EQ(WidgetHostFileBackend(root.path()).reloadRecord().reloadCount, 1);
}

}  // namespace
