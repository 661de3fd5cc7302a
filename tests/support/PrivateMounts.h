#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// Read-only media and full disks for a test, as seen by this process and the
// programs it starts: the process moves into a mount namespace of its own,
// where folders are mounted read-only or as a small file system. File modes
// cannot do this, since the tests run as root, whom they do not stop.
//
//   auto mounts = PrivateMounts::enter();
//   if (!mounts) GTEST_SKIP() << PrivateMounts::whyUnavailable();
//   mounts->makeReadOnly(folder);
class PrivateMounts {
public:
    // None where the process may not have mounts of its own (an unprivileged
    // container); call it before the test starts threads.
    static std::optional<PrivateMounts> enter();
    static std::string whyUnavailable();

    PrivateMounts(PrivateMounts&& other) noexcept : mounted_(std::move(other.mounted_)) { other.mounted_.clear(); }
    PrivateMounts& operator=(PrivateMounts&&) = delete;
    ~PrivateMounts();  // unmounts what it mounted, newest first

    // The folder, as it is, from now on read-only.
    void makeReadOnly(const std::filesystem::path& folder);
    // The folder replaced by an empty file system of `bytes` (a multiple of the page size).
    void mountSmallFileSystem(const std::filesystem::path& folder, size_t bytes);
    // The folder as it was before; files still open keep what they opened.
    void unmount(const std::filesystem::path& folder);

private:
    PrivateMounts() = default;
    std::vector<std::filesystem::path> mounted_;
};

// Fills the file system holding `folder` with a file until no byte more fits.
void fillFileSystem(const std::filesystem::path& folder);

}  // namespace vimo::test
