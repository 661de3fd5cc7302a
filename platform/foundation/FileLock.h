#pragma once

#include "Error.h"

#include <filesystem>
#include <optional>

namespace platform {

// An exclusive lock on a file or folder that other processes honour too
// (flock), held until the lock is destroyed. Two locks taken on the same item
// exclude each other even within one process, so a holder must not lock the
// item again.
class FileLock {
public:
    // Waits until the lock is free; none (and the error) when the item cannot be opened.
    static std::optional<FileLock> acquire(const std::filesystem::path& path, Error* error = nullptr);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
