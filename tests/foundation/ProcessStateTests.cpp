/*
 * Tests ProcessState::reset. A SharedInstance builds its object once through the given factory and
 * returns that same pointer until a reset. A reset runs the callbacks registered with onReset,
 * newest first.
 */
#include "platform/foundation/ProcessState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::ProcessState;
using platform::SharedInstance;

TEST(ProcessState, ASharedInstanceIsMadeOnceUntilTheProcessStateIsReset) {
    static auto* instance = new SharedInstance<int>;
    int made = 0;
    auto make = [&made] { return std::make_shared<int>(++made); };
    std::shared_ptr<int> first = instance->get(make);
    EXPECT_EQ(instance->get(make), first);
    EXPECT_EQ(made, 1);

    // The reset drops the cached object, so the next get runs the factory again.
    ProcessState::reset();
    std::shared_ptr<int> second = instance->get(make);
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(*first, 1) << "a holder keeps the earlier object";
}

TEST(ProcessState, ResetRunsEveryRegisteredResetLatestFirst) {
    static std::vector<int> order;
    order.clear();
    ProcessState::onReset([] { order.push_back(1); });
    ProcessState::onReset([] { order.push_back(2); });
    ProcessState::reset();
    ASSERT_GE(order.size(), 2u);
    // Only the first two entries are checked, since other registered callbacks may also run.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 2), (std::vector<int>{2, 1}));
}
