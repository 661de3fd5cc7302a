#include "fuzz/FuzzFiles.h"

#include "tests/support/TempDir.h"
#include "tests/widget-host/HostRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using vimo::test::HostRun;
using vimo::test::TempDir;

const fs::path kProbe = FUZZ_FILES_PROBE;
const fs::path kInterruptedCalls = INTERRUPTED_CALLS_LIBRARY;

// Function name → which of its calls fail with EINTR: the first n, or "every n" (the n-th, the 2n-th, …).
using Interruptions = std::map<std::string, std::string>;

HostRun probe(const std::vector<std::string>& args, const Interruptions& interruptions) {
    std::map<std::string, std::string> environment{{"LD_PRELOAD", kInterruptedCalls.string()},
                                                   {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    for (const auto& [function, which] : interruptions) environment["INTERRUPT_" + function] = which;
    return vimo::test::runProgram(kProbe, args, environment);
}

// Each file under `root` by its relative path, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

// libstdc++ copies a file's bytes with sendfile (or, in later versions, copy_file_range);
// the first call of a run failed the fuzz targets' copies. Interrupted every
// other call, a copy that starts the whole tree again never ends.
TEST(FuzzFilesTests, ACopyGoesOnThroughInterruptedCalls) {
    for (const char* which : {"1", "3", "every 2"}) {
        SCOPED_TRACE(which);
        TempDir dir;
        const fs::path from = dir / "from", to = dir / "to";
        vimo::test::writeFile(from / "a", "a");
        vimo::test::writeFile(from / "sub/b", "b");
        vimo::test::writeFile(from / "sub/deeper/c", "c");
        // A bundle is assembled from several folders: what an earlier one put
        // there stays, and a file this one holds too is overwritten.
        vimo::test::writeFile(to / "other", "o");
        vimo::test::writeFile(to / "sub/b", "an older b");

        HostRun run = probe({"copy", from.string(), to.string()}, {{"sendfile", which}, {"copy_file_range", which}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("interrupted"), std::string::npos) << "no call was interrupted";
        auto expected = filesUnder(from);
        expected["other"] = "o";
        EXPECT_EQ(filesUnder(to), expected);
    }
}

TEST(FuzzFilesTests, ARemovalGoesOnThroughInterruptedCalls) {
    TempDir dir;
    vimo::test::writeFile(dir / "tree/a", "a");
    vimo::test::writeFile(dir / "tree/sub/b", "b");
    vimo::test::writeFile(dir / "tree/sub/c", "c");

    HostRun run = probe({"remove", (dir / "tree").string()}, {{"unlinkat", "2"}, {"remove", "1"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("interrupted"), std::string::npos) << "no call was interrupted";
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "tree")));
}

// std::ofstream opens with fopen, which does not start again either.
TEST(FuzzFilesTests, AWriteGoesOnThroughInterruptedCalls) {
    TempDir dir;
    const fs::path file = dir / "Settings.plist";
    vimo::test::writeFile(file, "an older and longer text");
    struct stat before;
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    HostRun run = probe({"write", file.string(), "new"}, {{"open", "1"}, {"fopen64", "1"}, {"write", "2"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("interrupted"), std::string::npos) << "no call was interrupted";
    EXPECT_EQ(filesUnder(dir.path()), (std::map<std::string, std::string>{{"Settings.plist", "new"}}));
    // A new file, which a reader that keeps what it read while the file stays the same takes for a change.
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
}

TEST(FuzzFilesTests, OnlyAnInterruptionStartsAnOperationAgain) {
    int calls = 0;
    auto interruptedTwice = [&] {
        if (++calls <= 2) throw std::system_error(std::make_error_code(std::errc::interrupted));
        return 7;
    };
    EXPECT_EQ(vimo::fuzz::uninterrupted(interruptedTwice), 7);
    EXPECT_EQ(calls, 3);

    calls = 0;
    auto denied = [&] {
        ++calls;
        throw std::system_error(std::make_error_code(std::errc::permission_denied));
    };
    EXPECT_THROW(vimo::fuzz::uninterrupted(denied), std::system_error);
    EXPECT_EQ(calls, 1);

    TempDir dir;
    EXPECT_THROW(vimo::fuzz::copyTree(dir / "missing", dir / "to"), fs::filesystem_error);
    EXPECT_THROW(vimo::fuzz::writeFile(dir / "missing/file", "x"), fs::filesystem_error);
}

}  // namespace
