/*
 * Tests the publisher behind observable objects and the Published property. sink registers a
 * callback and returns a Cancellable token, and send calls live subscribers in subscription order.
 * Cancelling, dropping or overwriting the token ends the subscription. A cancel made during send
 * also stops later subscribers in the same send, and a token may be cancelled after its publisher
 * is gone. Published announces through its owner's objectWillChange before storing each assigned
 * value, equal ones included.
 */
#include "platform/widgetkit/ObservableObject.h"
#include "platform/widgetkit/Published.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

TEST(ObservableObjectPublisher, CallsSubscribersInOrderUntilCancelledOrDropped) {
    ObservableObjectPublisher publisher;
    std::vector<std::string> calls;
    auto first = publisher.sink([&] { calls.push_back("first"); });
    // Held in an optional so that reset() destroys the token in place.
    std::optional<Cancellable> second = publisher.sink([&] { calls.push_back("second"); });
    auto third = publisher.sink([&] { calls.push_back("third"); });

    publisher.send();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    first.cancel();
    first.cancel();  // a second cancel is harmless
    second.reset();  // dropping the token ends the subscription too
    publisher.send();
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST(ObservableObjectPublisher, MovedTokenKeepsTheSubscription) {
    ObservableObjectPublisher publisher;
    int calls = 0;
    Cancellable kept;
    {
        auto token = publisher.sink([&] { ++calls; });
        // Moving leaves token empty, so its destruction at the end of this scope must not end the
        // subscription.
        kept = std::move(token);
    }
    publisher.send();
    EXPECT_EQ(calls, 1);
    kept = Cancellable();  // assigning over a live token cancels it
    publisher.send();
    EXPECT_EQ(calls, 1);
}

TEST(ObservableObjectPublisher, CallbackMayCancelItselfAndOthers) {
    ObservableObjectPublisher publisher;
    int selfCalls = 0;
    int otherCalls = 0;
    Cancellable self;
    Cancellable other;
    // Both tokens are assigned before the first send, so the callback's reference captures reach
    // live tokens.
    self = publisher.sink([&] {
        ++selfCalls;
        self.cancel();
        other.cancel();
    });
    other = publisher.sink([&] { ++otherCalls; });

    publisher.send();
    publisher.send();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);  // cancelled before its turn in the same send
}

TEST(ObservableObjectPublisher, TokenMayOutliveThePublisher) {
    int calls = 0;
    Cancellable token;
    {
        ObservableObjectPublisher publisher;
        // The publisher is destroyed at the end of this scope while the token still refers to its
        // subscription.
        token = publisher.sink([&] { ++calls; });
    }
    token.cancel();
    EXPECT_EQ(calls, 0);
}

class Counter : public ObservableObject {
public:
    // Bound to its owner, so assignments are announced through counter's publisher; it starts at
    // 7.
    Published<int> value{*this, 7};
};

TEST(Published, AnnouncesThroughItsOwnerBeforeEveryAssignment) {
    Counter counter;
    std::vector<int> seenInCallback;
    // The callback reads the old value because the announcement comes before the store: the first
    // set sees 7, the second sees 8.
    auto token = counter.objectWillChange().sink([&] { seenInCallback.push_back(counter.value.get()); });

    counter.value.set(8);
    counter.value.set(8);  // an equal value is announced as well
    EXPECT_EQ(seenInCallback, (std::vector<int>{7, 8}));
    EXPECT_EQ(counter.value.get(), 8);
}

}  // namespace
