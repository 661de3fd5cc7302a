#pragma once

#include "PersistentStoreDescription.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::store {

class Database;

// A store that has been added to a coordinator: one SQLite database (a file,
// or a named in-memory database) that stays open as long as the store does.
class PersistentStore {
public:
    PersistentStore(std::string identifier, std::string type, std::string configuration, std::filesystem::path url,
                    Dictionary options, std::string databaseURI, std::unique_ptr<Database> keeper);
    ~PersistentStore();

    const std::string& identifier() const { return identifier_; }
    const std::string& type() const { return type_; }
    const std::string& configurationName() const { return configuration_; }
    const std::filesystem::path& url() const { return url_; }
    const Dictionary& options() const { return options_; }
    // What a connection opens to reach this store.
    const std::string& databaseURI() const { return databaseURI_; }
    bool isFile() const { return type_ == NSSQLiteStoreType; }

private:
    std::string identifier_;
    std::string type_;
    std::string configuration_;
    std::filesystem::path url_;
    Dictionary options_;
    std::string databaseURI_;
    std::unique_ptr<Database> keeper_;
};

using PersistentStorePtr = std::shared_ptr<PersistentStore>;

}  // namespace platform::store
