#pragma once

#include "Statement.h"
#include "StoreError.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace platform::store {

// How long a connection waits for a lock that another one holds before the
// statement fails as busy.
inline constexpr std::chrono::milliseconds kBusyTimeout{10000};

// One SQLite connection. Statements prepared through `prepare` stay cached for
// the connection's lifetime, since the object store issues the same few
// statements over and over.
class Database {
public:
    // `uri` is a file path or a SQLite "file:" URI (in-memory and read-only stores).
    explicit Database(const std::string& uri);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }
    void execute(std::string_view sql);
    // A cached statement, reset and ready for bindings.
    Statement& prepare(const std::string& sql);
    int64_t lastInsertRowID() const;
    int changes() const;
    // SQLite opens a file that it may not write read-only, without failing.
    bool isReadOnly(const std::string& schema = "main") const;
    // Whether a transaction is open: one begun and not yet ended, by its end
    // or by an error that made SQLite roll it back.
    bool inTransaction() const;
    // Ends the open transaction, if any: commits it, or else rolls it back.
    // Never throws.
    void endTransaction() noexcept;

    // Opens another database file under `schema` on this connection.
    void attach(const std::string& uri, const std::string& schema);
    // Keeps the -wal and -shm companions when the last connection closes, so
    // that closing never removes a file that someone replaced meanwhile.
    void persistWriteAheadLog(const std::string& schema);

    static StoreError errorFor(sqlite3* db, int rc, const std::string& what);

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// A transaction that ends (rolls back) unless committed; its destructor never
// throws. A write transaction takes the write lock at once (BEGIN IMMEDIATE);
// a read transaction reads one snapshot from its first read on and, in WAL
// mode, never waits for a writer.
class Transaction {
public:
    enum class Kind { Read, Write };
    explicit Transaction(Database& db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// The "file:" URI of a path, with `parameters` ("mode=ro") as its query:
// file:///data/My%20Store.sqlite?mode=ro.
std::string fileURI(const std::filesystem::path& path, std::string_view parameters);

// Quotes an identifier for SQL text: "name" with inner quotes doubled.
std::string sqlName(std::string_view identifier);

}  // namespace platform::store
