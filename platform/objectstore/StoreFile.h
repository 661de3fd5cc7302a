#pragma once

#include "Database.h"
#include "ManagedObjectModel.h"
#include "PersistentStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::store {

// A store file as it was opened: the connection that keeps it open, the URI
// that every other connection opens or attaches, and the access it got.
struct OpenedStoreFile {
    std::unique_ptr<Database> keeper;
    std::string uri;
    StoreAccess access = StoreAccess::ReadWrite;
};

// Opens the file for writing, in write-ahead logging, with the schema of the
// named entities (schema::prepare). A file that this fails for is opened
// read-only instead, without creating anything, and one log line says so.
// Throws StoreError when the file cannot be read either, or is refused for its
// schema or as no store.
OpenedStoreFile openStoreFile(const std::filesystem::path& file, const ManagedObjectModel& model,
                              const std::vector<std::string>& entityNames, bool allowMigration);

}  // namespace platform::store
