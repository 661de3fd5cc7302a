/*
 * Tests the widget manager's configuration report by putting a fake backend into the widget
 * centre, so each case sets what the backend returns, asks the shared manager once and checks what
 * reached the success and failure blocks. The fixture installs the fake in SetUp and removes it in
 * TearDown. ask waits on a semaphore until one block fires, then drains the widget centre so that
 * a late second call would still be counted. The last test uses no fake: it writes the widget
 * host's recorded file under a temporary containers root and checks that the duplicate entries
 * come back merged.
 */
#include "widgetdata/WidgetManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/widgetkit/WidgetCenter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace platform;
using vimo::WidgetManager;
using Info = WidgetManager::ConfigurationInfo;
using F = WidgetFamily;

// Stands in for the widget centre's backend: it counts reload requests and returns whatever result
// the test stored, either a widget list or an error.
class FakeBackend : public WidgetCenterBackend {
public:
    void reloadAllTimelines() override { ++reloads; }
    CurrentConfigurationsResult currentConfigurations() override { return result; }

    std::atomic<int> reloads = 0;
    // Starts as an empty list, so a test that sets nothing sees no widgets placed rather than an
    // error.
    CurrentConfigurationsResult result = std::vector<WidgetInfo>{};
};

// What the two blocks received, counted after the widget centre has
// finished with the answer.
struct Outcome {
    int successCalls = 0;
    int failureCalls = 0;
    Info info;
    Error error;
};

class WidgetManagerTest : public ::testing::Test {
protected:
    // Routes the widget centre to this test's own fake, and TearDown clears it so no fake outlives
    // its test.
    void SetUp() override { WidgetCenter::setBackendForTesting(fake_); }
    void TearDown() override { WidgetCenter::setBackendForTesting(nullptr); }

    // The blocks capture these locals by reference, so the counts are read only after both the
    // semaphore and the drain. Without the drain, a block that fired a second time could do so
    // after the outcome had been returned.
    Outcome ask() {
        Outcome outcome;
        Semaphore answered;
        WidgetManager::shared()->getWidgetConfigurationInfoWithSuccess(
            [&](const Info& info) {
                ++outcome.successCalls;
                outcome.info = info;
                answered.signal();
            },
            [&](const Error& error) {
                ++outcome.failureCalls;
                outcome.error = error;
                answered.signal();
            });
        // Ten seconds bounds a manager that never answers; a timeout fails the test.
        EXPECT_TRUE(answered.waitFor(std::chrono::seconds(10)));
        drainWidgetCenter();
        return outcome;
    }

    // Answers come in order on one thread, so once a later question is
    // answered, the earlier answer has run both of its blocks' chances.
    static void drainWidgetCenter() {
        Semaphore drained;
        // The result is ignored; only the fact that this later question was answered matters.
        WidgetCenter::shared()->getCurrentConfigurations([&](const CurrentConfigurationsResult&) { drained.signal(); });
        EXPECT_TRUE(drained.waitFor(std::chrono::seconds(10)));
    }

    // gtest builds a new fixture for each TEST_F, so every test starts with reloads at zero and an
    // empty list.
    std::shared_ptr<FakeBackend> fake_ = std::make_shared<FakeBackend>();
};

TEST_F(WidgetManagerTest, ReportsPlacedWidgetsUnderTheirReportNames) {
    struct Case {
        const char* name;
        std::vector<WidgetInfo> placed;
        Info expected;
    };
    // Each case maps backend kinds to report names, for example "Food Widget" becomes
    // Widget14Meals. Duplicates are dropped wherever they occur, unknown kinds are left out, and
    // families are reported by name unchanged. Order follows first appearance.
    const Case cases[] = {
        {"nothing placed", {}, {}},
        {"every kind of the bundle",
         {{"FourCirclesWidget", F::systemLarge},
          {"OneCircleWidget", F::systemSmall},
          {"WaterWidget", F::systemMedium},
          {"FastingWidget", F::systemSmall},
          {"Food Widget", F::systemMedium}},
         {{{"Widget14FourCircles", "systemLarge"}},
          {{"Widget14OneCircle", "systemSmall"}},
          {{"Widget14Water", "systemMedium"}},
          {{"Widget14Fasting", "systemSmall"}},
          {{"Widget14Meals", "systemMedium"}}}},
        {"duplicates merged, other kinds left out",
         {{"FourCirclesWidget", F::systemSmall},
          {"FourCirclesWidget", F::systemSmall},
          {"Food Widget", F::systemLarge},
          {"SomeOtherWidget", F::systemSmall}},
         {{{"Widget14FourCircles", "systemSmall"}}, {{"Widget14Meals", "systemLarge"}}}},
        {"a duplicate that is not next to its twin",
         {{"WaterWidget", F::systemSmall}, {"FastingWidget", F::systemSmall}, {"WaterWidget", F::systemSmall}},
         {{{"Widget14Water", "systemSmall"}}, {{"Widget14Fasting", "systemSmall"}}}},
        {"one kind in two families, in the host's order",
         {{"FourCirclesWidget", F::systemMedium}, {"FourCirclesWidget", F::systemSmall}},
         {{{"Widget14FourCircles", "systemMedium"}}, {{"Widget14FourCircles", "systemSmall"}}}},
        {"kinds compared exactly",
         {{"FoodWidget", F::systemLarge},
          {"food Widget", F::systemLarge},
          {"Food Widget ", F::systemLarge},
          {"Widget14Meals", F::systemLarge}},
         {}},
        {"a family outside the bundle's passes through", {{"WaterWidget", F::accessoryCircular}},
         {{{"Widget14Water", "accessoryCircular"}}}},
    };
    // One fixture serves all cases, so each iteration overwrites the fake's result before asking.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake_->result = c.placed;
        auto outcome = ask();
        EXPECT_EQ(outcome.successCalls, 1);
        EXPECT_EQ(outcome.failureCalls, 0);
        EXPECT_EQ(outcome.info, c.expected);
    }
}

TEST_F(WidgetManagerTest, AWidgetCentreErrorGoesOnlyToTheFailureBlock) {
    // An error from the backend must reach the failure block with its code, domain and message
    // unchanged.
    fake_->result = Error{259, Error::kCocoaDomain, "The file couldn\u2019t be opened."};
    auto outcome = ask();
    EXPECT_EQ(outcome.successCalls, 0);
    EXPECT_EQ(outcome.failureCalls, 1);
    EXPECT_EQ(outcome.error.code, 259);
    EXPECT_EQ(outcome.error.domain, Error::kCocoaDomain);
    EXPECT_EQ(outcome.error.message, "The file couldn\u2019t be opened.");
}

TEST_F(WidgetManagerTest, EmptyBlocksAreSkipped) {
    fake_->result = std::vector<WidgetInfo>{{"WaterWidget", F::systemSmall}};
    // Null blocks must not be called; the test passes if the drain below completes without the
    // process crashing.
    WidgetManager::shared()->getWidgetConfigurationInfoWithSuccess(nullptr, nullptr);
    fake_->result = Error{1, "Test", "failed"};
    WidgetManager::shared()->getWidgetConfigurationInfoWithSuccess(nullptr, nullptr);
    drainWidgetCenter();  // the process is still alive after both answers
}

TEST_F(WidgetManagerTest, SharedInstanceReloadsThroughTheWidgetCentre) {
    auto manager = WidgetManager::shared();
    // shared() must return the same instance on each call.
    EXPECT_EQ(manager, WidgetManager::shared());
    EXPECT_EQ(manager->className(), "WidgetManager");
    // The manager's reload must reach the backend exactly once.
    manager->reloadAllTimelines();
    EXPECT_EQ(fake_->reloads, 1);
}

TEST(WidgetManager, ReportsWhatTheWidgetHostRecorded) {
    vimo::test::TempDir root;
    // Points the container lookup at the temporary directory for this scope, so the host file
    // written below is the one read.
    ScopedContainersRoot scopedRoot(root.path());
    vimo::test::writeFile(root / ".widget-host/installed.json",
                          R"([{"kind": "Food Widget", "family": "systemLarge"}, {"kind": "Food Widget", "family": "systemLarge"}])");
    Semaphore answered;
    Info info;
    WidgetManager::shared()->getWidgetConfigurationInfoWithSuccess(
        [&](const Info& received) {
            info = received;
            answered.signal();
        },
        [&](const Error& error) {
            ADD_FAILURE() << error.description();
            answered.signal();
        });
    ASSERT_TRUE(answered.waitFor(std::chrono::seconds(10)));
    EXPECT_EQ(info, (Info{{{"Widget14Meals", "systemLarge"}}}));
}

}  // namespace
