/*
 * Checks NotificationCenter's delivery by name. Observers registered for a name, or for "" to hear
 * every name, run in registration order on each post and can read an optional userInfo dictionary.
 * The tokens that addObserver returns remove observers, even in the middle of a delivery. The last
 * test posts from four threads and from inside an observer.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;

TEST(NotificationCenter, DeliversByNameInOrderOfObservers) {
    NotificationCenter center;
    std::vector<std::string> calls;
    center.addObserver("VimoEmptySettingsInitializedNotification", [&](const Notification& n) {
        calls.push_back("first:" + n.name + (n.userInfo ? "+info" : ""));
    });
    center.addObserver("Other", [&](const Notification&) { calls.push_back("other"); });
    // The empty name registers for every notification, including names nobody else observes.
    center.addObserver("", [&](const Notification& n) { calls.push_back("all:" + n.name); });
    center.addObserver("VimoEmptySettingsInitializedNotification", [&](const Notification& n) {
        calls.push_back("second:" + (n.userInfo ? *n.userInfo->at("key").string() : std::string("none")));
    });

    center.post("VimoEmptySettingsInitializedNotification");
    center.post("VimoEmptySettingsInitializedNotification", platform::Dictionary{{"key", "value"}});
    center.post("Unobserved");
    // The wildcard observer, added third, runs between the two named ones, so the order is
    // registration order across both kinds.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "first:VimoEmptySettingsInitializedNotification", "all:VimoEmptySettingsInitializedNotification",
                         "second:none", "first:VimoEmptySettingsInitializedNotification+info",
                         "all:VimoEmptySettingsInitializedNotification", "second:value", "all:Unobserved"}));
    // defaultCenter returns the same center on every call.
    EXPECT_EQ(NotificationCenter::defaultCenter(), NotificationCenter::defaultCenter());
}

TEST(NotificationCenter, RemovedObserversAreSkippedAtOnce) {
    NotificationCenter center;
    int first = 0, second = 0;
    // The token is declared first so that the first observer's lambda, which captures by
    // reference, sees the value assigned below.
    NotificationCenter::ObserverToken secondToken;
    auto firstToken = center.addObserver("N", [&](const Notification&) {
        ++first;
        center.removeObserver(secondToken);  // during delivery, before the second observer's turn
    });
    secondToken = center.addObserver("N", [&](const Notification&) { ++second; });
    center.post("N");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    center.removeObserver(firstToken);
    center.removeObserver(firstToken);  // twice is harmless
    center.post("N");
    EXPECT_EQ(first, 1);
}

TEST(NotificationCenter, ObserversMayPostAndPostersMayRunOnManyThreads) {
    NotificationCenter center;
    std::atomic<int> delivered{0};
    center.addObserver("Ping", [&](const Notification&) {
        ++delivered;
        center.post("Pong");  // re-entrant post from inside an observer
    });
    std::atomic<int> pongs{0};
    center.addObserver("Pong", [&](const Notification&) { ++pongs; });

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                center.post("Ping");
                center.removeObserver(center.addObserver("Ping", [](const Notification&) {}));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Four threads post 500 times each, giving 2000 Pings, and every Ping's observer posts one
    // Pong, so both counts are 2000. The no-op observers only add and remove registrations while
    // deliveries run; the test finishes only if a post made inside an observer can go ahead.
    EXPECT_EQ(delivered, 2000);
    EXPECT_EQ(pongs, 2000);
}
