/*
 * Tests the file manager and the file lock against a temporary directory. The tests cover the
 * containers root chosen from environment variables, group containers created on demand, folder
 * creation, copy, remove and listing. They also cover atomic writes, which keep permissions and
 * clear stale temporary siblings, and an exclusive lock held until it is released. Failures report
 * through an Error out-parameter, and the tests check its domain and code.
 */
#include "platform/foundation/FileLock.h"
#include "platform/foundation/FileManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <sstream>

using platform::Error;
using platform::FileManager;
using vimo::test::ScopedEnvironment;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the bytes are compared exactly.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every test uses the one shared default manager.
FileManager& files() { return *FileManager::defaultManager(); }

}  // namespace

// APP_GROUP_CONTAINERS wins over XDG_DATA_HOME, which wins over HOME. A scoped override replaces
// the result whatever the environment says.
TEST(FileManager, ContainersRootComesFromTheEnvironment) {
    struct Case {
        const char* name;
        const char* containers;
        const char* dataHome;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"explicit root wins", "/srv/groups", "/data", "/home/u", "/srv/groups"},
        {"data home", nullptr, "/data", "/home/u", "/data/app-groups"},
        {"empty variables are unset", "", "", "/home/u", "/home/u/.local/share/app-groups"},
        {"home", nullptr, nullptr, "/home/u", "/home/u/.local/share/app-groups"},
        {"nothing", nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment containers("APP_GROUP_CONTAINERS", c.containers);
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        // Empty variables count as unset. With no variable set at all, there is no root.
        EXPECT_EQ(FileManager::containersRoot(), c.expected);
        platform::ScopedContainersRoot root("/override");
        EXPECT_EQ(FileManager::containersRoot(), fs::path("/override"));
    }
}

TEST(FileManager, ContainerIsCreatedOnDemandForAPlainGroupName) {
    vimo::test::TempDir dir;
    platform::ScopedContainersRoot root(dir / "groups");
    // The container folder is created under the overridden root. Its URL ends in a slash, so
    // appended components land inside it.
    auto url = files().containerURLForSecurityApplicationGroupIdentifier("group.com.example.vimo");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), "file://" + (dir / "groups/group.com.example.vimo/").string());
    EXPECT_EQ(url->appendingPathComponent("Settings.plist").path(), (dir / "groups/group.com.example.vimo/Settings.plist").string());
    EXPECT_TRUE(fs::is_directory(dir / "groups/group.com.example.vimo"));

    // Names that are empty, a dot, two dots, or that contain a slash are refused.
    for (const char* bad : {"", ".", "..", "a/b", "../escape"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(files().containerURLForSecurityApplicationGroupIdentifier(bad));
    }
    // A file already sitting at the container's path makes the lookup fail rather than return it.
    vimo::test::writeFile(dir / "groups/taken", "a file, not a folder");
    EXPECT_FALSE(files().containerURLForSecurityApplicationGroupIdentifier("taken"));
}

// An existing folder fails without intermediates, even with a trailing slash, but succeeds with
// them. A missing parent fails unless intermediates are allowed. A file in the way fails either
// way.
TEST(FileManager, CreatesFoldersWithThePhoneRules) {
    vimo::test::TempDir dir;
    fs::create_directories(dir / "Documents/Backup");
    vimo::test::writeFile(dir / "Documents/file", "x");
    struct Case {
        const char* path;
        bool intermediate;
        bool ok;
        int code;
    } cases[] = {
        {"Documents/Backup", false, false, Error::kFileWriteFileExists},
        {"Documents/Backup/", false, false, Error::kFileWriteFileExists},
        {"Documents/Backup", true, true, 0},
        {"Missing/Backup", false, false, Error::kFileNoSuchFile},
        {"Missing/Backup", true, true, 0},
        {"Documents/New", false, true, 0},
        {"Documents/file", true, false, Error::kFileWriteFileExists},
        {"Documents/file/sub", true, false, Error::kFileNoSuchFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.intermediate ? " with" : " without") + " intermediates");
        Error error;
        EXPECT_EQ(files().createDirectoryAtPath(dir / c.path, c.intermediate, &error), c.ok);
        if (!c.ok) {
            EXPECT_EQ(error.code, c.code);
            EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
            EXPECT_FALSE(error.message.empty());
        }
        // On success the folder must exist afterwards.
        EXPECT_TRUE(!c.ok || fs::is_directory(dir / c.path));
    }
}

TEST(FileManager, CopyNeverOverwritesAndRemoveNeedsAnItem) {
    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "Documents/Vimo.sqlite", "live");
    vimo::test::writeFile(dir / "Documents/Backup/Vimo.sqlite", "older backup");
    vimo::test::writeFile(dir / "Folder/a/b.txt", "nested");
    Error error;

    // Copying never overwrites. The existing backup keeps its contents, and the error's
    // description carries the numeric code.
    EXPECT_FALSE(files().copyItemAtPath(dir / "Documents/Vimo.sqlite", dir / "Documents/Backup/Vimo.sqlite", &error));
    EXPECT_EQ(error.code, Error::kFileWriteFileExists);
    EXPECT_NE(error.description().find("Code=516"), std::string::npos);
    EXPECT_EQ(contents(dir / "Documents/Backup/Vimo.sqlite"), "older backup");

    // A missing source gives the read variant of no-such-file, and nothing is created at the
    // destination.
    EXPECT_FALSE(files().copyItemAtPath(dir / "Documents/Vimo.sqlite-wal", dir / "Documents/Backup/Vimo.sqlite-wal", &error));
    EXPECT_EQ(error.code, Error::kFileReadNoSuchFile);
    EXPECT_FALSE(files().fileExistsAtPath(dir / "Documents/Backup/Vimo.sqlite-wal"));

    EXPECT_TRUE(files().copyItemAtPath(dir / "Documents/Vimo.sqlite", dir / "Copy.sqlite"));
    EXPECT_EQ(contents(dir / "Copy.sqlite"), "live");
    // Folders are copied with their contents.
    EXPECT_TRUE(files().copyItemAtPath(dir / "Folder", dir / "FolderCopy"));
    EXPECT_EQ(contents(dir / "FolderCopy/a/b.txt"), "nested");

    EXPECT_TRUE(files().removeItemAtPath(dir / "Folder"));
    bool isDirectory = true;
    EXPECT_FALSE(files().fileExistsAtPath(dir / "Folder", &isDirectory));
    // Removing an item that is already gone fails with no-such-file.
    EXPECT_FALSE(files().removeItemAtPath(dir / "Folder", &error));
    EXPECT_EQ(error.code, Error::kFileNoSuchFile);
    EXPECT_TRUE(files().fileExistsAtPath(dir / "FolderCopy", &isDirectory));
    EXPECT_TRUE(isDirectory);
}

TEST(FileManager, ListsFolderContentsSorted) {
    vimo::test::TempDir dir;
    for (const char* name : {"b.plist", "a.sqlite", "C"}) vimo::test::writeFile(dir / name, "");
    // The sort is by byte value, so uppercase "C" comes before lowercase "a.sqlite".
    EXPECT_EQ(files().contentsOfDirectoryAtPath(dir.path()), (std::vector<std::string>{"C", "a.sqlite", "b.plist"}));
    Error error;
    // A missing folder gives no list and the read variant of no-such-file.
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(dir / "missing", &error));
    EXPECT_EQ(error.code, Error::kFileReadNoSuchFile);
}

TEST(FileManager, AtomicWriteReplacesTheWholeFileAndKeepsItsPermissions) {
    vimo::test::TempDir dir;
    const auto target = dir / "Settings.plist";
    vimo::test::writeFile(target, "a much longer old version of the file");
    fs::permissions(target, fs::perms(0640));

    // The shorter text leaves no tail of the old one. The 0640 mode survives, and the listing
    // shows no temporary file left behind.
    ASSERT_TRUE(files().writeAtomically(target, std::string_view("new")));
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(files().contentsOfDirectoryAtPath(dir.path()), (std::vector<std::string>{"Settings.plist"}));

    ASSERT_TRUE(files().writeAtomically(dir / "fresh", platform::Data{1, 2}));
    // A file that did not exist before gets mode 0644.
    EXPECT_EQ(fs::status(dir / "fresh").permissions(), fs::perms(0644));

    Error error;
    // A missing parent folder is not created, and the write fails with no-such-file.
    EXPECT_FALSE(files().writeAtomically(dir / "missing/x", std::string_view("x"), &error));
    EXPECT_EQ(error.code, Error::kFileNoSuchFile);
}

// A leftover is removed only when all of these hold: its name is a dot, the target's exact name, a
// dot and six letters or digits; it is older than the write; it is unlocked; and it is a plain
// file.
TEST(FileManager, AtomicWriteRemovesTheStaleTemporaryFilesOfItsTarget) {
    vimo::test::TempDir dir;
    const auto target = dir / "Settings.plist";
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Leftover {
        const char* name;
        bool old;
        bool locked;  // a live writer holds it
        bool removed;
    } leftovers[] = {
        {".Settings.plist.a1B2c3", true, false, true},
        {".Settings.plist.Zz9Yy8", true, false, true},
        {".Settings.plist.q7R8s9", false, false, false},  // its writer may not have locked it yet
        {".Settings.plist.k4L5m6", true, true, false},
        {".settings.plist.a1B2c3", true, false, false},
        {".Other.plist.a1B2c3", true, false, false},
        {"Settings.plist.a1B2c3", true, false, false},
        {".Settings.plist.a1B2c", true, false, false},
        {".Settings.plist.a1B2c34", true, false, false},
        {".Settings.plist.a1-2c3", true, false, false},
    };
    // The locks stay held in this vector throughout the write, so the locked leftover counts as in
    // use.
    std::vector<platform::FileLock> locks;
    for (const auto& leftover : leftovers) {
        vimo::test::writeFile(dir / leftover.name, "part of an");
        if (leftover.old) fs::last_write_time(dir / leftover.name, old);
        if (leftover.locked) locks.push_back(*platform::FileLock::acquire(dir / leftover.name));
    }
    // A folder with a matching name is kept, since only plain files are removed.
    fs::create_directory(dir / ".Settings.plist.f0ld3r");
    fs::last_write_time(dir / ".Settings.plist.f0ld3r", old);

    ASSERT_TRUE(files().writeAtomically(target, std::string_view("new")));
    EXPECT_EQ(contents(target), "new");
    for (const auto& leftover : leftovers) {
        EXPECT_EQ(fs::exists(dir / leftover.name), !leftover.removed) << leftover.name;
    }
    EXPECT_TRUE(fs::exists(dir / ".Settings.plist.f0ld3r"));
}

TEST(FileLock, ExcludesOtherHoldersUntilReleased) {
    vimo::test::TempDir dir;
    // The first holder takes the lock on the directory itself.
    auto first = platform::FileLock::acquire(dir.path());
    ASSERT_TRUE(first);
    std::atomic<bool> acquired = false;
    std::thread other([&] {
        auto second = platform::FileLock::acquire(dir.path());
        acquired = second.has_value();
    });
    // The other thread has had 100 ms and must still be blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(acquired);
    // Releasing the first lock lets the waiting acquire succeed, and the join then returns.
    first.reset();
    other.join();
    EXPECT_TRUE(acquired);

    Error error;
    // Locking a path that does not exist fails with no-such-file.
    EXPECT_FALSE(platform::FileLock::acquire(dir / "missing", &error));
    EXPECT_EQ(error.code, Error::kFileNoSuchFile);
}
