#include "InputLimits.h"

#include "SystemLog.h"

#include <fstream>
#include <system_error>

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The size on disk only sizes the buffer: the file may grow while it is read.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) return refuseOversized(path, maxBytes, problem);
    std::string bytes;
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) return refuseOversized(path, maxBytes, problem);
    }
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace platform
