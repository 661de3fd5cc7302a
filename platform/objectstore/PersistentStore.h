#pragma once

#include "PersistentStoreDescription.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::store {

class Database;

// How a store's file is opened. A store that cannot be written (a read-only
// medium, a full disk before its -wal and -shm exist) is still read: through
// its -wal and -shm when they exist or can be made, else as an unchanging
// file, its main file alone, which misses what a writer left in a -wal.
enum class StoreAccess { ReadWrite, ReadOnly, Immutable };

// A store that has been added to a coordinator: one SQLite database (a file,
// or a named in-memory database) that stays open as long as the store does.
class PersistentStore {
public:
    PersistentStore(std::string identifier, std::string type, std::string configuration, std::filesystem::path url,
                    Dictionary options, std::string databaseURI, StoreAccess access, std::unique_ptr<Database> keeper);
    ~PersistentStore();

    const std::string& identifier() const { return identifier_; }
    const std::string& type() const { return type_; }
    const std::string& configurationName() const { return configuration_; }
    const std::filesystem::path& url() const { return url_; }
    const Dictionary& options() const { return options_; }
    // What a connection opens (or attaches) to reach this store, in its access.
    const std::string& databaseURI() const { return databaseURI_; }
    StoreAccess access() const { return access_; }
    bool isFile() const { return type_ == NSSQLiteStoreType; }

private:
    std::string identifier_;
    std::string type_;
    std::string configuration_;
    std::filesystem::path url_;
    Dictionary options_;
    std::string databaseURI_;
    StoreAccess access_;
    std::unique_ptr<Database> keeper_;
};

using PersistentStorePtr = std::shared_ptr<PersistentStore>;

}  // namespace platform::store
