#include "StoreFile.h"

#include "StoreSchema.h"

#include "platform/foundation/SystemLog.h"

#include <chrono>
#include <optional>
#include <thread>

namespace platform::store {

namespace {

bool isBusy(const StoreError& error) {
    const Value* code = error.userInfo().count(StoreError::kSQLiteDomain) ? &error.userInfo().at(StoreError::kSQLiteDomain)
                                                                          : nullptr;
    auto number = code ? code->number() : std::nullopt;
    int primary = number ? static_cast<int>(number->integerValue() & 0xff) : 0;
    return primary == 5 || primary == 6;  // SQLITE_BUSY, SQLITE_LOCKED
}

// A store already in WAL mode is only asked (which takes no lock). Switching
// a new file: SQLite answers "busy" at once, without waiting, when another
// connection is creating the same file, so the switch is tried again for a while.
void switchToWriteAheadLog(Database& db, const std::string& uri) {
    for (int attempt = 0;; ++attempt) {
        try {
            {
                Statement current(db.handle(), "PRAGMA journal_mode");
                if (current.step() && current.text(0) == "wal") return;
            }
            Statement mode(db.handle(), "PRAGMA journal_mode=WAL");
            if (!mode.step() || mode.text(0) != "wal")
                throw StoreError(StoreErrorCode::StoreOpenFailed, "Cannot switch " + uri + " to write-ahead logging");
            return;
        } catch (const StoreError& error) {
            if (!isBusy(error) || attempt >= 500) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

std::optional<OpenedStoreFile> openForWriting(const std::string& path, const ManagedObjectModel& model,
                                              const std::vector<std::string>& entityNames, bool allowMigration) {
    auto db = std::make_unique<Database>(path);
    if (db->isReadOnly()) return std::nullopt;
    switchToWriteAheadLog(*db, path);
    db->persistWriteAheadLog("main");
    schema::prepare(*db, model, entityNames, allowMigration);
    return OpenedStoreFile{std::move(db), path, StoreAccess::ReadWrite};
}

}  // namespace

OpenedStoreFile openStoreFile(const std::filesystem::path& file, const ManagedObjectModel& model,
                              const std::vector<std::string>& entityNames, bool allowMigration) {
    std::string why = "the file is read-only";
    try {
        if (auto opened = openForWriting(file.string(), model, entityNames, allowMigration)) return std::move(*opened);
    } catch (const StoreError& error) {
        why = error.message();
    }
    // A reader has no need to write. Read-only, SQLite still needs the -shm to
    // read a WAL file, and makes it when it can; where it cannot, only an
    // immutable open reads the file: the main file alone, without the -wal.
    std::optional<StoreError> failure;
    for (StoreAccess access : {StoreAccess::ReadOnly, StoreAccess::Immutable}) {
        std::string uri = fileURI(file, access == StoreAccess::ReadOnly ? "mode=ro" : "mode=ro&immutable=1");
        try {
            auto db = std::make_unique<Database>(uri);
            schema::inspect(*db, model, entityNames, allowMigration);
            SystemLog::write("CoreData: " + file.string() + " cannot be opened for writing (" + why + "); " +
                             (access == StoreAccess::ReadOnly ? "reading it read-only"
                                                              : "reading its main file alone, read-only"));
            return OpenedStoreFile{std::move(db), uri, access};
        } catch (const StoreError& error) {
            if (!error.is(StoreErrorCode::SQLite)) throw;
            failure = error;
        }
    }
    throw *failure;
}

}  // namespace platform::store
