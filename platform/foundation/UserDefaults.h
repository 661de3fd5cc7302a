#pragma once

#include "Value.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// A user-defaults suite backed by a property-list file that other processes
// (the host app) write too. The file is read again whenever its modification
// time, size or identity changes, so each read sees the latest value; every
// write goes to the file at once (atomically), so other processes see it.
//
// Typed reads convert as the phone does: a Boolean, number or numeric text
// gives a number; a number gives its text; a missing key or another type gives
// 0, NO or none.
class UserDefaults {
public:
    // The program's own suite, kept in a container named after the program.
    static std::shared_ptr<UserDefaults> standard();
    // The suite shared through an app group: <container of the group>/Library/Preferences/<name>.plist.
    // One object per file in the process. None for an empty name or one that names no container.
    static std::shared_ptr<UserDefaults> suite(const std::string& name);

    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& file() const { return file_; }

    std::optional<Value> objectForKey(const std::string& key);
    bool boolForKey(const std::string& key);
    int64_t integerForKey(const std::string& key);
    float floatForKey(const std::string& key);
    double doubleForKey(const std::string& key);
    std::optional<std::string> stringForKey(const std::string& key);
    // The same, but a text longer than `maxBytes` reads as absent and is never
    // copied: a key read at every text look-up costs the same whatever size
    // the host app stored.
    std::optional<std::string> stringForKey(const std::string& key, std::size_t maxBytes);
    std::optional<Array> arrayForKey(const std::string& key);
    std::optional<Dictionary> dictionaryForKey(const std::string& key);

    // A null value removes the key. A value a property list cannot hold (a null
    // inside an array or dictionary) is logged and not stored.
    void setObject(const Value& value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setInteger(int64_t value, const std::string& key);
    void setFloat(float value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Writes what a failed write left unsaved and picks up the file's latest
    // contents; false while the suite's values are not on disk.
    bool synchronize();

private:
    struct FileStamp {
        bool exists = false;
        int64_t modifiedNanoseconds = 0;
        int64_t size = 0;
        uint64_t inode = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    FileStamp currentStamp() const;
    void reloadIfChanged();
    std::optional<Value> lookUp(const std::string& key);
    void store(const std::string& key, std::optional<Value> value);
    bool writeValues();

    std::mutex mutex_;
    std::filesystem::path file_;
    Dictionary values_;
    std::optional<FileStamp> loaded_;
    uint64_t checkedInRequest_ = 0;  // the request that last looked at the file
    bool dirty_ = false;
};

}  // namespace platform
