#include "InputLimits.h"

#include "SystemLog.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::nullopt_t refuseOversized(const std::filesystem::path& path, std::size_t maxBytes, std::string* problem) {
    std::string message = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes; not read";
    if (problem) *problem = std::move(message);
    else SystemLog::write(message);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readFileWithinLimit(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string* problem) {
    // Opened without waiting, so that a pipe in the file's place cannot stall
    // the reader; its kind and size come from the open file, so that the path
    // is looked up once.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuseOversized(path, maxBytes, problem);
    // The size on disk only sizes the buffer: the file may grow while it is read.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) return refuseOversized(path, maxBytes, problem);
    }
    return bytes;
}

}  // namespace platform
