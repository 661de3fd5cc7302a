// Copies of the "Cloud" store's files into "Documents/Backup" and back.
#include "DatastoreUtility.h"

#include "StoreInfo.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemLog.h"

namespace vimo {

namespace {

// A SQLite store lives in three files: the database, its write-ahead log and its shared-memory
// index, so all three are copied and restored together.
constexpr const char* kSuffixes[] = {".sqlite", ".sqlite-wal", ".sqlite-shm"};

// Returned when an app-group path cannot be built, using the no-such-file code.
platform::Error noContainer() {
    return {platform::Error::kFileNoSuchFile, platform::Error::kCocoaDomain,
            "The app-group container is not available."};
}

}  // namespace

bool DatastoreUtility::isPreParseDBBackuped() {
    auto backup = storeinfo::inAppGroup("Documents/Backup");
    // Only the main .sqlite file is checked; the -wal and -shm copies are not.
    return backup && platform::FileManager::defaultManager()->fileExistsAtPath(
                         *backup / platform::format("%@.sqlite", {storeinfo::dataModelName()}));
}

// Returns "" on success, otherwise the description of the last failure; each step is still tried
// after an earlier one fails, and every failure is logged.
std::string DatastoreUtility::backupDBBeforeParseActivated() {
    auto fileManager = platform::FileManager::defaultManager();
    std::string modelName = storeinfo::dataModelName();
    std::string result;
    auto fail = [&](const platform::Error& error) {
        platform::SystemLog::write(platform::format("___ %@", {error.description()}));
        result = error.description();
    };
    platform::Error error;
    auto backup = storeinfo::inAppGroup("Documents/Backup/");
    if (!backup) fail(noContainer());
    else if (!fileManager->createDirectoryAtPath(*backup, false, &error)) fail(error);
    // Each suffix gives one copy, from Documents/<model><suffix> to
    // Documents/Backup/<model><suffix>.
    for (const char* suffix : kSuffixes) {
        auto source = storeinfo::inAppGroup(platform::format("Documents/%@%@", {modelName, suffix}));
        auto destination = storeinfo::inAppGroup(platform::format("Documents/Backup/%@%@", {modelName, suffix}));
        if (!source || !destination) fail(noContainer());
        else if (!fileManager->copyItemAtPath(*source, *destination, &error)) fail(error);
    }
    return result;
}

void DatastoreUtility::manuallyMigrateDB(const CompletionBlock& completion) {
    // The persistent container is cleared before any live store file is replaced.
    setPersistentContainer(nullptr);
    auto fileManager = platform::FileManager::defaultManager();
    std::string modelName = storeinfo::dataModelName();
    for (const char* suffix : kSuffixes) {
        auto live = storeinfo::inAppGroup(platform::format("Documents/%@%@", {modelName, suffix}));
        auto backup = storeinfo::inAppGroup(platform::format("Documents/Backup/%@%@", {modelName, suffix}));
        // A file whose live or backup path cannot be built is skipped and left as it is.
        if (!live || !backup) continue;
        // The results of removing and copying are not checked, and the completion still receives
        // true.
        fileManager->removeItemAtPath(*live);
        fileManager->copyItemAtPath(*backup, *live);
    }
    if (completion) completion(true);
}

}  // namespace vimo
