#include "PrivateMounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace vimo::test {

namespace {

std::string gWhyUnavailable;

[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

bool writeProcFile(const char* path, const std::string& text) {
    int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A mount namespace of the process's own; without the privilege for one, a
// user namespace first, in which the process is root (this needs a process
// of a single thread).
bool unshareMounts() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    std::string first = std::strerror(errno);
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        gWhyUnavailable = "no mount namespace of its own for this process (" + first + "; with a user namespace: " +
                          std::strerror(errno) + ")";
        return false;
    }
    writeProcFile("/proc/self/setgroups", "deny");
    if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        gWhyUnavailable = "no user mapping in the new user namespace";
        return false;
    }
    return true;
}

}  // namespace

std::optional<PrivateMounts> PrivateMounts::enter() {
    if (!unshareMounts()) return std::nullopt;
    // Nothing mounted here may reach the machine's own mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        gWhyUnavailable = std::string("cannot make the mounts private: ") + std::strerror(errno);
        return std::nullopt;
    }
    return PrivateMounts();
}

std::string PrivateMounts::whyUnavailable() { return gWhyUnavailable; }

PrivateMounts::~PrivateMounts() {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
}

void PrivateMounts::makeReadOnly(const std::filesystem::path& folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) fail("bind " + folder.string());
    mounted_.push_back(folder);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        fail("remount read-only " + folder.string());
}

void PrivateMounts::mountSmallFileSystem(const std::filesystem::path& folder, size_t bytes) {
    std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) fail("mount a file system on " + folder.string());
    mounted_.push_back(folder);
}

void PrivateMounts::unmount(const std::filesystem::path& folder) {
    auto found = std::find(mounted_.rbegin(), mounted_.rend(), folder);
    if (found == mounted_.rend()) return;
    // Detached: a connection that a finished store addition has not closed yet
    // keeps reading what it opened, and the folder is free at once.
    if (::umount2(folder.c_str(), MNT_DETACH) != 0) fail("unmount " + folder.string());
    mounted_.erase(std::next(found).base());
}

void fillFileSystem(const std::filesystem::path& folder) {
    std::FILE* file = std::fopen((folder / "filler").c_str(), "wb");
    if (!file) fail("create " + (folder / "filler").string());
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, file) == sizeof block && std::fflush(file) == 0) {
    }
    // Whatever is left after the last whole block.
    while (std::fwrite(block, 1, 1, file) == 1 && std::fflush(file) == 0) {
    }
    std::fclose(file);
}

}  // namespace vimo::test
