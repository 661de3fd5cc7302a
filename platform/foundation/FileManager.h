#pragma once

#include "Error.h"
#include "Url.h"
#include "Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File operations with the phone's file manager's rules and error codes, and
// the location of app-group containers. Operations that can fail return false
// (or none) and fill `error` when one is given.
class FileManager {
public:
    static std::shared_ptr<FileManager> defaultManager();

    // The folder holding every app-group container: the test setting, else
    // $APP_GROUP_CONTAINERS, else $XDG_DATA_HOME/app-groups, else
    // $HOME/.local/share/app-groups; none when none of them is set.
    static std::optional<std::filesystem::path> containersRoot();
    // Nullopt goes back to the environment.
    static void setContainersRootForTesting(std::optional<std::filesystem::path> root);

    // "file:///home/u/.local/share/app-groups/group.com.example/", created on
    // demand. None for an identifier that is no single folder name (empty, "..",
    // holding a "/") or when the folder cannot be created.
    std::optional<Url> containerURLForSecurityApplicationGroupIdentifier(const std::string& groupIdentifier) const;

    bool fileExistsAtPath(const std::filesystem::path& path) const;
    bool fileExistsAtPath(const std::filesystem::path& path, bool* isDirectory) const;
    // Without intermediate folders an existing folder is an error (kFileWriteFileExists),
    // as is a missing parent (kFileNoSuchFile); with them both succeed.
    bool createDirectoryAtPath(const std::filesystem::path& path, bool withIntermediateDirectories,
                               Error* error = nullptr) const;
    // Files and whole folders; fails without touching anything when the
    // destination exists (kFileWriteFileExists) or the source does not (kFileReadNoSuchFile).
    bool copyItemAtPath(const std::filesystem::path& srcPath, const std::filesystem::path& toPath,
                        Error* error = nullptr) const;
    // Files and whole folders; a missing item is an error (kFileNoSuchFile).
    bool removeItemAtPath(const std::filesystem::path& path, Error* error = nullptr) const;
    // The names in the folder, sorted, without "." and "..".
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(const std::filesystem::path& path,
                                                                      Error* error = nullptr) const;
    // Writes a temporary file ".<name>.XXXXXX" beside the target, flushes it and
    // renames it over the target, then flushes the folder: a reader sees the old
    // or the new contents, never a part, and so does the disk after a power cut.
    // Temporary files of this target left by a killed writer (unlocked, a minute
    // old) are removed first.
    bool writeAtomically(const std::filesystem::path& path, std::string_view contents, Error* error = nullptr) const;
    bool writeAtomically(const std::filesystem::path& path, const Data& contents, Error* error = nullptr) const;
};

// Sets the containers root for a scope and restores the previous setting after it.
class ScopedContainersRoot {
public:
    explicit ScopedContainersRoot(std::filesystem::path root);
    ~ScopedContainersRoot();
    ScopedContainersRoot(const ScopedContainersRoot&) = delete;
    ScopedContainersRoot& operator=(const ScopedContainersRoot&) = delete;

private:
    std::optional<std::filesystem::path> saved_;
};

}  // namespace platform
