/*
 * Wraps one SQLite connection: opening it with extended result codes, a busy timeout and the
 * store's collations, running plain SQL, caching prepared statements by their exact text, and
 * ending transactions. Failures become StoreError values that carry the SQLite result code under
 * kSQLiteDomain. Transaction begins in its constructor and rolls back in its destructor unless
 * commit succeeded. fileURI and sqlName build the URI and quoted identifier text that opening and
 * attaching need.
 */
#include "Database.h"

#include "Collations.h"

#include <sqlite3.h>

namespace platform::store {

// Uses the connection's own message when there is a handle, and the generic text for `rc` when
// there is none.
StoreError Database::errorFor(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return StoreError(StoreErrorCode::SQLite, message,
                      Dictionary{{StoreError::kSQLiteDomain, Value(static_cast<long long>(rc))}});
}

Database::Database(const std::string& uri) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr);
    // sqlite3_open_v2 can hand back a handle even when it fails; its message is read before that
    // handle is closed.
    if (rc != SQLITE_OK) {
        StoreError error = errorFor(db_, rc, "open " + uri);
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(kBusyTimeout.count()));
    registerCollations(db_);
}

Database::~Database() {
    // Destroys the cached statements while the connection they were prepared on is still open.
    cache_.clear();
    sqlite3_close_v2(db_);
}

void Database::execute(std::string_view sql) {
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string detail = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw StoreError(StoreErrorCode::SQLite, "exec: " + detail,
                         Dictionary{{StoreError::kSQLiteDomain, Value(static_cast<long long>(rc))}});
    }
}

Statement& Database::prepare(const std::string& sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<Statement>(db_, sql)).first;
    // Each caller of the same SQL text gets the same object, reset, so one use must be finished
    // before that text is prepared again.
    it->second->reset();
    return *it->second;
}

int64_t Database::lastInsertRowID() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }
bool Database::isReadOnly(const std::string& schema) const { return sqlite3_db_readonly(db_, schema.c_str()) == 1; }
// SQLite leaves autocommit mode only while a transaction is open.
bool Database::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void Database::endTransaction() noexcept {
    // An error may have made SQLite roll the transaction back already.
    if (!inTransaction()) return;
    // A COMMIT that fails, when busy say, is followed by a ROLLBACK so the connection is not left
    // inside the transaction.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::attach(const std::string& uri, const std::string& schema) {
    // A schema name cannot be a bound parameter, so it is quoted into the text; only the URI is
    // bound.
    Statement attach(db_, "ATTACH DATABASE ? AS " + sqlName(schema));
    attach.bind(1, std::string_view(uri));
    attach.execute();
}

void Database::persistWriteAheadLog(const std::string& schema) {
    int on = 1;
    sqlite3_file_control(db_, schema.c_str(), SQLITE_FCNTL_PERSIST_WAL, &on);
}

std::string fileURI(const std::filesystem::path& path, std::string_view parameters) {
    // An empty authority, so that a path beginning with "//" stays a path.
    std::string out = "file://";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        // Escapes what a URI would read as an escape, query or fragment, plus controls, space and
        // non-ASCII bytes: a space (0x20) becomes "%20", byte 0xC3 becomes "%C3".
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (!parameters.empty()) out.append("?").append(parameters);
    return out;
}

std::string sqlName(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        // Doubling inner quotes turns a"b into "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    // BEGIN IMMEDIATE takes the write lock here, so a busy failure surfaces at the start and not
    // at the first write.
    db_.execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
}

Transaction::~Transaction() {
    if (done_) return;
    // A failed rollback leaves SQLite to roll back when the connection closes.
    sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    // done_ is set only once COMMIT succeeded; if it throws, the destructor still rolls back.
    db_.execute("COMMIT");
    done_ = true;
}

}  // namespace platform::store
