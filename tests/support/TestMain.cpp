// The test executables' entry: ctest runs each case in a process of its own,
// but an executable run directly runs them all in one, so every case first
// puts the process-wide caches back to how a new process finds them.
#include "platform/foundation/ProcessState.h"

#include <gtest/gtest.h>

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::ProcessState::reset(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
