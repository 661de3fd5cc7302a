/*
 * Exercises the threading primitives: a semaphore's timed wait, a serial queue's order and its
 * nested sync, a once flag shared across threads, detached threads joined as a group, and log
 * capture. Several tests share stack variables with other threads. They read those variables only
 * after a join, a sync or a wait has ordered the work before the read.
 */
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace std::chrono_literals;

TEST(Dispatch, SemaphoreTimesOutThenTakesALateSignal) {
    platform::Semaphore semaphore;
    // Nothing has been signalled yet, so the 20 ms wait fails. The signal sent after 30 ms is then
    // taken by the 5 s wait.
    EXPECT_FALSE(semaphore.waitFor(20ms));
    std::thread late([&] {
        std::this_thread::sleep_for(30ms);
        semaphore.signal();
    });
    EXPECT_TRUE(semaphore.waitFor(5s));
    late.join();
}

TEST(Dispatch, SerialQueueRunsBlocksInOrderOffTheMainThread) {
    EXPECT_TRUE(platform::isMainThread());
    std::vector<int> order;
    std::atomic<bool> sawMain{true};
    {
        platform::SerialQueue queue("test");
        // i is captured by value, so each block keeps its own index. order and sawMain are
        // captured by reference, and they outlive the queue's scope.
        for (int i = 0; i < 5; ++i) queue.async([&, i] {
            order.push_back(i);
            sawMain = platform::isMainThread();
        });
        int inside = -1;
        // The outer sync runs after the five async blocks queued ahead of it. So inside sees all
        // five entries.
        queue.sync([&] {
            queue.sync([&] { inside = static_cast<int>(order.size()); });  // nested sync runs inline
        });
        EXPECT_EQ(inside, 5);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(sawMain);
}

TEST(Dispatch, OnceRunsExactlyOnce) {
    // Static, so all four threads race on the same flag.
    static platform::OnceFlag flag;
    int runs = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { platform::dispatchOnce(flag, [&] { ++runs; }); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, WaitingForDetachedThreadsCoversTheirWorkWhatItHoldsAndThreadsTheyStart) {
    std::atomic<int> ran{0};
    std::atomic<int> released{0};
    // What a work holds may take a while to let go, and may start another
    // such thread as it goes (a context let go on a thread of its own does).
    struct SlowRelease {
        // Named, since clang makes no aggregate from make_shared's arguments.
        SlowRelease(std::atomic<int>* ran, std::atomic<int>* released) : ran(ran), released(released) {}
        std::atomic<int>* ran;
        std::atomic<int>* released;
        // The destructor sleeps, then starts a detached thread of its own. A wait must therefore
        // also cover what a work releases and any threads started during that release.
        ~SlowRelease() {
            std::this_thread::sleep_for(50ms);
            platform::detachThread([ran = ran] { ++*ran; });
            ++*released;
        }
    };
    for (int i = 0; i < 3; ++i) {
        auto held = std::make_shared<SlowRelease>(&ran, &released);
        // The lambda holds the only remaining reference to held once the loop iteration ends. The
        // destructor then runs when the detached work is done with it.
        platform::detachThread([&ran, held] {
            std::this_thread::sleep_for(20ms);
            ++ran;
        });
    }
    platform::detachThread([&ran] {
        platform::detachThread([&ran] {
            std::this_thread::sleep_for(30ms);
            ++ran;
        });
    });
    platform::waitForDetachedThreads();
    // Three works, three threads started by destructors, and one nested thread make 7.
    EXPECT_EQ(ran, 7);
    EXPECT_EQ(released, 3);
    platform::waitForDetachedThreads();  // none at work: returns at once
}

TEST(SystemLog, CaptureCollectsLines) {
    // Lines written while the capture is alive are collected in order.
    platform::ScopedLogCapture capture;
    platform::SystemLog::write("Error: one");
    platform::SystemLog::write("two");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Error: one", "two"}));
}
