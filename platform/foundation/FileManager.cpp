/*
 * Carries out file operations that report failure as Cocoa-domain errors with the phone's codes
 * and wording. Failures go through fail, which sets code and message, or failWrite, which maps an
 * errno with writeCode, words it with writeMessage and adds the path and errno. containersRoot
 * checks a test override, guarded by gRootMutex, before the environment, and ScopedContainersRoot
 * saves and restores that override. Both writeAtomically overloads go through writeFileAtomically:
 * remove stale temporary files, create and lock a new one, write, set the mode, flush, rename over
 * the target, then flush the folder.
 */
#include "FileManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The test override read by containersRoot and changed by setContainersRootForTesting and
// ScopedContainersRoot; every access takes gRootMutex.
std::mutex gRootMutex;
std::optional<fs::path> gRootForTesting;

// Only the last component, in curly quotes: "/a/b.sqlite" gives “b.sqlite”.
std::string quoted(const fs::path& path) {
    return "\u201C" + path.filename().string() + "\u201D";
}

// The name of the parent folder: "/a/b.sqlite" gives “a”, and a bare "b.sqlite" gives empty
// quotes.
std::string folderOf(const fs::path& path) {
    return quoted(path.parent_path());
}

// Always returns false, so callers can write `return fail(...)`; filePath and posixCode stay
// empty.
bool fail(Error* error, int code, std::string message) {
    if (error) *error = Error{code, Error::kCocoaDomain, std::move(message)};
    return false;
}

// The phone's codes for a failed write or creation.
int writeCode(int err) {
    // For example, EROFS gives 513 and ENOSPC falls to the default 512.
    switch (err) {
    case ENOENT: case ENOTDIR: return Error::kFileNoSuchFile;
    case EACCES: case EPERM: case EROFS: return Error::kFileWriteNoPermission;
    case EEXIST: return Error::kFileWriteFileExists;
    default: return Error::kFileWriteUnknown;
    }
}

// Worded by the mapped code, not the errno, so EACCES and EROFS read alike.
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

// Unlike fail, this records the path and errno, which Error::explanation turns into a sentence
// about the path.
bool failWrite(Error* error, int err, const fs::path& path) {
    int code = writeCode(err);
    fail(error, code, writeMessage(code, path));
    if (error) {
        error->filePath = path.string();
        error->posixCode = err;
    }
    return false;
}

// symlink_status, so a dangling link counts as present; a path that cannot be examined counts as
// absent.
bool itemExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// write may take only part of the buffer, so the loop resumes after what was written; EINTR
// retries, and any other error returns false with errno left for the caller.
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

// ".<name>." followed by what mkstemp put in place of the six Xs.
bool isTemporaryFileOf(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A writer holds a lock on its temporary file until it has renamed it, so a
// leftover that can be locked lost its writer. The age check spares a file
// whose writer has created it but not locked it yet.
constexpr auto kStaleAfter = std::chrono::minutes(1);

// A scan that cannot open or continue the folder just stops, and entries whose type or time cannot
// be read are skipped.
void removeStaleTemporaryFiles(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (!isTemporaryFileOf(entry.filename().string(), name)) continue;
        std::error_code statError;
        if (!it->is_regular_file(statError) || now - it->last_write_time(statError) < kStaleAfter || statError) continue;
        // O_NOFOLLOW leaves a symlink of that name unopened. The lock that follows does not block,
        // so a file still held by a writer is passed over instead of waited for.
        int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat opened, named;
        // Still the same file under that name, and no writer holds it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(entry.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            ::unlink(entry.c_str());
        }
        ::close(fd);
    }
}

// Makes the rename itself survive a power cut. A folder we may not open for
// reading, or a file system that cannot flush folders (EINVAL), is left as is.
bool syncFolder(const fs::path& folder) {
    // A folder that cannot be opened counts as synced. errno is restored after close so that
    // failWrite reports the fsync error.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

// A path with no file name, such as "dir/", fails as EISDIR (512). A bare name is written in the
// current folder.
bool writeFileAtomically(const fs::path& path, const char* bytes, size_t size, Error* error) {
    if (path.filename().empty()) return failWrite(error, EISDIR, path);
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string name = path.filename().string();
    removeStaleTemporaryFiles(folder, name);
    // Beside the target, so the rename stays on one file system and replaces the target in one
    // step.
    std::string temp = (folder / ("." + name + ".XXXXXX")).string();
    // mkostemp creates the file with mode 0600; the fchmod below sets the final mode.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failWrite(error, errno, path);
    ::flock(fd, LOCK_EX);
    // Keep the permissions of the file being replaced; a new file is readable by all.
    struct stat existing;
    // stat follows a symlink, so the mode comes from the file it points to; 07777 keeps the
    // setuid, setgid and sticky bits with the permissions. An existing 0600 file stays 0600.
    mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    // Flushed before the rename, so that a power cut leaves the old file or the whole new one.
    bool written = writeAll(fd, bytes, size) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 &&
                   ::rename(temp.c_str(), path.c_str()) == 0;
    // Saved before unlink and close can overwrite it.
    int err = errno;
    // After a successful rename the temporary name no longer exists, so only a failed attempt has
    // anything to unlink.
    if (!written) ::unlink(temp.c_str());
    // Closing drops the lock, only once the temporary name is gone.
    ::close(fd);
    if (!written) return failWrite(error, err, path);
    // The new contents are already in place here; this reports only that the folder could not be
    // flushed.
    if (!syncFolder(folder)) return failWrite(error, errno, path);
    return true;
}

}  // namespace

// A function-local static, built once even under concurrent first calls; every call shares the
// same instance.
std::shared_ptr<FileManager> FileManager::defaultManager() {
    static const auto manager = std::make_shared<FileManager>();
    return manager;
}

// An empty variable counts as unset: with APP_GROUP_CONTAINERS="" and XDG_DATA_HOME=/x the root is
// /x/app-groups.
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

// These checks keep the container a direct child of the root: "..", "a/b" or an embedded NUL could
// reach elsewhere.
std::optional<Url> FileManager::containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) const {
    if (groupIdentifier.empty() || groupIdentifier == "." || groupIdentifier == ".." ||
        groupIdentifier.find('/') != std::string::npos || groupIdentifier.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    auto root = containersRoot();
    if (!root) return std::nullopt;
    fs::path container = *root / groupIdentifier;
    std::error_code ec;
    // Creation errors are ignored here; the is_directory check below decides, so an existing
    // folder passes and a file of that name fails.
    fs::create_directories(container, ec);
    if (!fs::is_directory(container, ec)) return std::nullopt;
    return Url::fileURLWithPath(container, true);
}

// fs::exists follows links, so unlike itemExists a dangling link is reported as absent; an error
// also reads as absent.
bool FileManager::fileExistsAtPath(const fs::path& path) const {
    std::error_code ec;
    return fs::exists(path, ec);
}

// isDirectory is written even when nothing exists there, as false.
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
        // An existing folder succeeds; an existing file is EEXIST, which becomes 516.
        if (fs::exists(status)) return fs::is_directory(status) || failWrite(error, EEXIST, path);
        fs::create_directories(path, ec);
        // On this platform the error_code holds the errno value, so writeCode maps it like an
        // errno.
        if (ec) return failWrite(error, ec.value(), path);
        return true;
    }
    // mkdir of "a/b/" is "a/b"; the folder name drives the messages.
    fs::path target = path.has_filename() ? path : path.parent_path();
    // mkdir reports an existing item as EEXIST (516) and a missing parent as ENOENT (4); the umask
    // further limits 0755.
    if (::mkdir(target.c_str(), 0755) != 0) return failWrite(error, errno, target);
    return true;
}

bool FileManager::copyItemAtPath(const fs::path& srcPath, const fs::path& toPath, Error* error) const {
    std::string what = quoted(srcPath) + " couldn\u2019t be copied to " + folderOf(toPath);
    // itemExists, so a dangling symlink as source is still copied, as a link.
    if (!itemExists(srcPath)) {
        return fail(error, Error::kFileReadNoSuchFile,
                    "The file " + quoted(srcPath) + " couldn\u2019t be opened because there is no such file.");
    }
    if (itemExists(toPath)) {
        return fail(error, Error::kFileWriteFileExists, what + " because an item with the same name already exists.");
    }
    std::error_code ec;
    // copy_symlinks copies links as links instead of the files they point to.
    fs::copy(srcPath, toPath, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        int code = writeCode(ec.value());
        // Only a permission failure keeps its own code (513); every other failure becomes 512.
        return fail(error, code == Error::kFileWriteNoPermission ? code : Error::kFileWriteUnknown, what + ".");
    }
    return true;
}

bool FileManager::removeItemAtPath(const fs::path& path, Error* error) const {
    if (!itemExists(path)) {
        return fail(error, Error::kFileNoSuchFile, quoted(path) + " couldn\u2019t be removed because it doesn\u2019t exist.");
    }
    std::error_code ec;
    // remove_all on a link removes the link itself, not what it points to.
    fs::remove_all(path, ec);
    if (ec) {
        int code = writeCode(ec.value()) == Error::kFileWriteNoPermission ? Error::kFileWriteNoPermission : Error::kFileWriteUnknown;
        return fail(error, code, quoted(path) + " couldn\u2019t be removed.");
    }
    return true;
}

// An error partway through discards the names gathered so far.
std::optional<std::vector<std::string>> FileManager::contentsOfDirectoryAtPath(const fs::path& path, Error* error) const {
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        // ENOENT or ENOTDIR gives 260 and "doesn’t exist"; anything else gives 256.
        bool missing = ec.value() == ENOENT || ec.value() == ENOTDIR;
        fail(error, missing ? Error::kFileReadNoSuchFile : Error::kFileReadUnknown,
             "The folder " + quoted(path) + (missing ? " doesn\u2019t exist." : " couldn\u2019t be opened."));
        return std::nullopt;
    }
    // A plain byte comparison, so "B" sorts before "a".
    std::sort(names.begin(), names.end());
    return names;
}

bool FileManager::writeAtomically(const fs::path& path, std::string_view contents, Error* error) const {
    return writeFileAtomically(path, contents.data(), contents.size(), error);
}

bool FileManager::writeAtomically(const fs::path& path, const Data& contents, Error* error) const {
    // The Data bytes go through unchanged as chars.
    return writeFileAtomically(path, reinterpret_cast<const char*>(contents.data()), contents.size(), error);
}

// The previous override is saved before the new one is set, so nested scopes restore in reverse
// order.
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
