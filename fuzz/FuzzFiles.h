#pragma once

// The harnesses' own file work. libFuzzer's -timeout arms a repeating SIGALRM
// whose handler is installed without SA_RESTART, so a system call of the
// harness may come back with EINTR at any input (libstdc++ reports a sendfile
// interrupted within std::filesystem::copy as a failed copy). Each operation
// here starts again when interrupted, so that a target stops only for a fault
// of the code under test; any other failure throws, as the std calls do.
// Needs no libFuzzer: tests/fuzz checks it with interrupted calls.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vimo::fuzz {

// Runs `operation` until no signal interrupts it, and returns what it returns.
template <class Operation>
auto uninterrupted(Operation&& operation) {
    for (;;) {
        try {
            return operation();
        } catch (const std::system_error& error) {
            if (error.code() != std::errc::interrupted) throw;
        }
    }
}

// File by file, each copied again when interrupted: a signal that comes
// more often than a whole tree takes would interrupt every copy of the tree.
// Overwrites, so that what an interrupted attempt left (and a bundle
// assembled from several folders) is no "file exists" error.
inline void copyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    uninterrupted([&] {
        fs::recursive_directory_iterator entries(from);
        fs::create_directories(to);
        for (const fs::directory_entry& entry : entries) {
            const fs::path target = to / entry.path().lexically_relative(from);
            if (entry.is_directory()) fs::create_directories(target);
            else uninterrupted([&] { fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing); });
        }
    });
}

inline void removeTree(const std::filesystem::path& path) {
    uninterrupted([&] { std::filesystem::remove_all(path); });
}

inline void makeFolders(const std::filesystem::path& path) {
    uninterrupted([&] { std::filesystem::create_directories(path); });
}

// Replaces the file with one holding `bytes`, written beside and renamed over
// it: each write is a new file, as the host app's saves are, which a reader
// that keeps what it read until the file changes cannot take for the old one.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::string fresh = path.string() + ".new";
    auto refuse = [&](int error) {
        throw std::filesystem::filesystem_error("cannot write", path, std::error_code(error, std::generic_category()));
    };
    uninterrupted([&] {
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) refuse(errno);
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                const int error = errno;
                ::close(fd);
                refuse(error);
            }
            done += static_cast<size_t>(n);
        }
        // Linux lets go of the descriptor even when close is interrupted.
        if (::close(fd) != 0 && errno != EINTR) refuse(errno);
        if (std::rename(fresh.c_str(), path.c_str()) != 0) refuse(errno);
    });
}

}  // namespace vimo::fuzz
