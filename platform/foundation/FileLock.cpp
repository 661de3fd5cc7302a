/*
 * Opens the item read-only, which works for folders too, and waits for an exclusive flock on that
 * descriptor, retrying when a signal interrupts the wait. The FileLock owns the descriptor:
 * destroying it or move-assigning another lock over it closes the descriptor and so drops the
 * lock. A moved-from lock holds -1.
 */
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& path, Error* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        int result;
        do result = ::flock(fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result == 0) return FileLock(fd);
        // Saved across close so that the error reports why flock failed, not close.
        int err = errno;
        ::close(fd);
        errno = err;
    }
    int err = errno;
    if (error) {
        bool missing = err == ENOENT || err == ENOTDIR;
        *error = Error{missing ? Error::kFileNoSuchFile : Error::kFileReadUnknown, Error::kCocoaDomain,
                       "\u201C" + path.filename().string() + "\u201D couldn\u2019t be locked."};
        error->filePath = path.string();
        error->posixCode = err;
    }
    return std::nullopt;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
