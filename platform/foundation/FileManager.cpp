#include "FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::mutex gRootMutex;
std::optional<fs::path> gRootForTesting;

std::string quoted(const fs::path& path) {
    return "\u201C" + path.filename().string() + "\u201D";
}

std::string folderOf(const fs::path& path) {
    return quoted(path.parent_path());
}

bool fail(Error* error, int code, std::string message) {
    if (error) *error = Error{code, Error::kCocoaDomain, std::move(message)};
    return false;
}

// The phone's codes for a failed write or creation.
int writeCode(int err) {
    switch (err) {
    case ENOENT: case ENOTDIR: return Error::kFileNoSuchFile;
    case EACCES: case EPERM: case EROFS: return Error::kFileWriteNoPermission;
    case EEXIST: return Error::kFileWriteFileExists;
    default: return Error::kFileWriteUnknown;
    }
}

std::string writeMessage(int code, const fs::path& path) {
    switch (code) {
    case Error::kFileNoSuchFile: return "The folder " + folderOf(path) + " doesn\u2019t exist.";
    case Error::kFileWriteNoPermission:
        return "You don\u2019t have permission to save the file " + quoted(path) + " in the folder " + folderOf(path) + ".";
    case Error::kFileWriteFileExists:
        return "The file " + quoted(path) + " couldn\u2019t be saved in the folder " + folderOf(path) +
               " because a file with the same name already exists.";
    default: return "The file " + quoted(path) + " couldn\u2019t be saved.";
    }
}

bool failWrite(Error* error, int err, const fs::path& path) {
    int code = writeCode(err);
    return fail(error, code, writeMessage(code, path));
}

bool itemExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool writeFileAtomically(const fs::path& path, const char* bytes, size_t size, Error* error) {
    if (path.filename().empty()) return failWrite(error, EISDIR, path);
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return failWrite(error, errno, path);
    // Keep the permissions of the file being replaced; a new file is readable by all.
    struct stat existing;
    mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    bool written = writeAll(fd, bytes, size) && ::fchmod(fd, mode) == 0;
    int err = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    if (written) err = errno;
    ::unlink(temp.c_str());
    return failWrite(error, err, path);
}

}  // namespace

std::shared_ptr<FileManager> FileManager::defaultManager() {
    static const auto manager = std::make_shared<FileManager>();
    return manager;
}

std::optional<fs::path> FileManager::containersRoot() {
    {
        std::lock_guard lock(gRootMutex);
        if (gRootForTesting) return gRootForTesting;
    }
    auto variable = [](const char* name) -> std::optional<fs::path> {
        const char* value = std::getenv(name);
        if (!value || !*value) return std::nullopt;
        return fs::path(value);
    };
    if (auto root = variable("APP_GROUP_CONTAINERS")) return root;
    if (auto data = variable("XDG_DATA_HOME")) return *data / "app-groups";
    if (auto home = variable("HOME")) return *home / ".local/share/app-groups";
    return std::nullopt;
}

void FileManager::setContainersRootForTesting(std::optional<fs::path> root) {
    std::lock_guard lock(gRootMutex);
    gRootForTesting = std::move(root);
}

std::optional<Url> FileManager::containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) const {
    if (groupIdentifier.empty() || groupIdentifier == "." || groupIdentifier == ".." ||
        groupIdentifier.find('/') != std::string::npos || groupIdentifier.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    auto root = containersRoot();
    if (!root) return std::nullopt;
    fs::path container = *root / groupIdentifier;
    std::error_code ec;
    fs::create_directories(container, ec);
    if (!fs::is_directory(container, ec)) return std::nullopt;
    return Url::fileURLWithPath(container, true);
}

bool FileManager::fileExistsAtPath(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::fileExistsAtPath(const fs::path& path, bool* isDirectory) const {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (isDirectory) *isDirectory = fs::is_directory(status);
    return fs::exists(status);
}

bool FileManager::createDirectoryAtPath(const fs::path& path, bool withIntermediateDirectories, Error* error) const {
    if (withIntermediateDirectories) {
        std::error_code ec;
        auto status = fs::status(path, ec);
        if (fs::exists(status)) return fs::is_directory(status) || failWrite(error, EEXIST, path);
        fs::create_directories(path, ec);
        if (ec) return failWrite(error, ec.value(), path);
        return true;
    }
    // mkdir of "a/b/" is "a/b"; the folder name drives the messages.
    fs::path target = path.has_filename() ? path : path.parent_path();
    if (::mkdir(target.c_str(), 0755) != 0) return failWrite(error, errno, target);
    return true;
}

bool FileManager::copyItemAtPath(const fs::path& srcPath, const fs::path& toPath, Error* error) const {
    std::string what = quoted(srcPath) + " couldn\u2019t be copied to " + folderOf(toPath);
    if (!itemExists(srcPath)) {
        return fail(error, Error::kFileReadNoSuchFile,
                    "The file " + quoted(srcPath) + " couldn\u2019t be opened because there is no such file.");
    }
    if (itemExists(toPath)) {
        return fail(error, Error::kFileWriteFileExists, what + " because an item with the same name already exists.");
    }
    std::error_code ec;
    fs::copy(srcPath, toPath, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        int code = writeCode(ec.value());
        return fail(error, code == Error::kFileWriteNoPermission ? code : Error::kFileWriteUnknown, what + ".");
    }
    return true;
}

bool FileManager::removeItemAtPath(const fs::path& path, Error* error) const {
    if (!itemExists(path)) {
        return fail(error, Error::kFileNoSuchFile, quoted(path) + " couldn\u2019t be removed because it doesn\u2019t exist.");
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        int code = writeCode(ec.value()) == Error::kFileWriteNoPermission ? Error::kFileWriteNoPermission : Error::kFileWriteUnknown;
        return fail(error, code, quoted(path) + " couldn\u2019t be removed.");
    }
    return true;
}

std::optional<std::vector<std::string>> FileManager::contentsOfDirectoryAtPath(const fs::path& path, Error* error) const {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        bool missing = ec.value() == ENOENT || ec.value() == ENOTDIR;
        fail(error, missing ? Error::kFileReadNoSuchFile : Error::kFileReadUnknown,
             "The folder " + quoted(path) + (missing ? " doesn\u2019t exist." : " couldn\u2019t be opened."));
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileManager::writeAtomically(const fs::path& path, std::string_view contents, Error* error) const {
    return writeFileAtomically(path, contents.data(), contents.size(), error);
}

bool FileManager::writeAtomically(const fs::path& path, const Data& contents, Error* error) const {
    return writeFileAtomically(path, reinterpret_cast<const char*>(contents.data()), contents.size(), error);
}

ScopedContainersRoot::ScopedContainersRoot(fs::path root) {
    {
        std::lock_guard lock(gRootMutex);
        saved_ = gRootForTesting;
    }
    FileManager::setContainersRootForTesting(std::move(root));
}

ScopedContainersRoot::~ScopedContainersRoot() {
    FileManager::setContainersRootForTesting(std::move(saved_));
}

}  // namespace platform
