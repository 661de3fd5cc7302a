/*
 * Reports each top-level statement that finishes, with its expanded SQL and row count, to an
 * observer while the object lives. The constructor registers event as the connection's trace
 * callback with this as context, and the destructor removes it. running_ holds each started
 * statement, keyed by its handle, until its profile event hands it to the observer.
 */
#include "StatementTrace.h"

#include <sqlite3.h>

namespace platform::store {

StatementTrace::StatementTrace(sqlite3* db, Observer observer) : db_(db), observer_(std::move(observer)) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE, &StatementTrace::event, this);
}

StatementTrace::~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }

int StatementTrace::event(unsigned type, void* self, void* statement, void* detail) {
    auto& trace = *static_cast<StatementTrace*>(self);
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    switch (type) {
        case SQLITE_TRACE_STMT: {
            // Statements inside triggers report as comments ("-- …"); they belong to the outer one.
            const char* text = static_cast<const char*>(detail);
            if (text && text[0] == '-' && text[1] == '-') break;
            // Expanded SQL has bound values substituted; it is copied and then freed. If expansion
            // returns null, the raw text is used instead. Restarting the same handle overwrites
            // its entry, resetting rows to 0.
            char* expanded = sqlite3_expanded_sql(stmt);
            trace.running_[stmt] = Running{expanded ? expanded : (text ? text : ""), 0};
            sqlite3_free(expanded);
            break;
        }
        case SQLITE_TRACE_ROW:
            if (auto it = trace.running_.find(stmt); it != trace.running_.end()) ++it->second.rows;
            break;
        case SQLITE_TRACE_PROFILE:
            // Statements skipped as trigger comments have no entry and are never reported.
            if (auto it = trace.running_.find(stmt); it != trace.running_.end()) {
                Running finished = std::move(it->second);
                trace.running_.erase(it);
                trace.observer_(finished.sql, finished.rows);
            }
            break;
    }
    // SQLite ignores the callback's return value.
    return 0;
}

}  // namespace platform::store
