#include "Error.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The path or the nearest folder above it that exists and is something else
// than a folder: what a "not a directory" or "file exists" failure is about.
std::optional<fs::path> nonFolderAlong(const fs::path& path, bool includingPath) {
    fs::path at = includingPath ? path : path.parent_path();
    for (; !at.empty(); at = at.parent_path()) {
        std::error_code ec;
        auto status = fs::status(at, ec);
        if (fs::exists(status) && !fs::is_directory(status)) return at;
        if (at == at.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace

std::string Error::explanation() const {
    if (filePath.empty()) return message;
    if (posixCode == ENOTDIR || posixCode == EEXIST) {
        if (auto blocking = nonFolderAlong(filePath, posixCode == EEXIST)) return blocking->string() + " is not a folder";
    }
    if (posixCode != 0) return filePath + ": " + std::system_category().message(posixCode);
    if (!failureReason.empty()) return filePath + ": " + failureReason;
    return filePath + ": " + message;
}

}  // namespace platform
