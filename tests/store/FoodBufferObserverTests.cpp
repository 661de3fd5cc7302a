/*
 * Checks that FoodBufferObserver holds its observer weakly, so it reads null once the last owner
 * lets go. It keeps the three handlers it was given and calls none of them when it is made.
 */
#include "store/FoodBufferObserver.h"

#include <gtest/gtest.h>

#include <string>

namespace vimo {
namespace {

TEST(FoodBufferObserver, HoldsTheObserverWeaklyAndKeepsTheBlocks) {
    std::string calls;
    auto observer = std::make_shared<int>(1);
    auto holder = FoodBufferObserver::initWithObserver(
        observer, [&] { calls += "change "; }, [&] { calls += "saved "; }, [&] { calls += "cleared "; });
    EXPECT_EQ(calls, "");  // making the holder runs nothing

    EXPECT_EQ(holder->bufferObserver(), observer);
    holder->bufferChangeHandler()();
    holder->bufferSavedHandler()();
    holder->bufferClearedHandler()();
    EXPECT_EQ(calls, "change saved cleared ");

    observer.reset();
    EXPECT_EQ(holder->bufferObserver(), nullptr);
    EXPECT_TRUE(holder->bufferChangeHandler());
}

}  // namespace
}  // namespace vimo
