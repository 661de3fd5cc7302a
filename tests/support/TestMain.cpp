// The test executables' entry: ctest runs each case in a process of its own,
// but an executable run directly runs them all in one, so every case first
// puts the process-wide caches back to how a new process finds them. Every
// case also gets a temporary folder of its own, which goes when it ends,
// with what its death tests' children and its programs left there.
#include "platform/foundation/ProcessState.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class FreshCase : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        platform::ProcessState::reset();
        temporary_.emplace(std::string(test.test_suite_name()) + "." + test.name());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { temporary_.reset(); }

    std::optional<vimo::test::CaseTemporaryFolder> temporary_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCase);
    return RUN_ALL_TESTS();
}
