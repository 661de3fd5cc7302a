/*
 * Owns one SQLite prepared statement, preparing it in the constructor and finalizing it in the
 * destructor. A run means binding parameters, calling step until it returns false, then reset
 * before binding again. Failures become the error built by Database::errorFor; prepare and step
 * errors carry the SQL text.
 */
#include "Statement.h"

#include "Database.h"

#include <sqlite3.h>

namespace platform::store {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    // Compiles from the copy held in sql_. Only the first statement in the text is compiled; any
    // tail is ignored.
    int rc = sqlite3_prepare_v2(db_, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) throw Database::errorFor(db_, rc, "prepare: " + sql_);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

namespace {
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) throw Database::errorFor(db, rc, "bind");
}
}  // namespace

void Statement::bindNull(int index) { check(db_, sqlite3_bind_null(stmt_, index)); }
void Statement::bind(int index, int64_t value) { check(db_, sqlite3_bind_int64(stmt_, index, value)); }
void Statement::bind(int index, double value) { check(db_, sqlite3_bind_double(stmt_, index, value)); }

void Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view or blob may go away after
    // the call.
    check(db_, sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int index, const Data& blob) {
    check(db_, sqlite3_bind_blob64(stmt_, index, blob.data(), blob.size(), SQLITE_TRANSIENT));
}

// Number 3 binds as int64 3 and 3.5 as a double. A date binds as a double, and null or any other
// type binds NULL.
void Statement::bind(int index, const Value& value) {
    switch (value.type()) {
        case Value::Type::Number: {
            Number n = *value.number();
            if (n.isReal()) bind(index, n.doubleValue());
            else bind(index, n.integerValue());
            return;
        }
        case Value::Type::String: bind(index, std::string_view(*value.string())); return;
        case Value::Type::Date: bind(index, value.date()->timeIntervalSinceReferenceDate()); return;
        case Value::Type::Data: bind(index, *value.data()); return;
        default: bindNull(index); return;
    }
}

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Resets before throwing so the statement can be run again after the error.
    sqlite3_reset(stmt_);
    throw Database::errorFor(db_, rc, "step: " + sql_);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // Reset alone keeps bindings; clearing them sets every parameter back to NULL.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    // The text is fetched before its byte count so the length matches the converted text; embedded
    // NUL bytes survive, and a NULL column gives "".
    auto p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, sqlite3_column_bytes(stmt_, column)) : std::string();
}

Data Statement::blob(int column) const {
    auto p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    // A NULL or zero-length blob gives empty Data.
    return p ? Data(p, p + sqlite3_column_bytes(stmt_, column)) : Data();
}

}  // namespace platform::store
