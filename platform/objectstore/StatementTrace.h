#pragma once

#include <functional>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// Reports each statement that one connection runs, once it has finished:
// its text with the bound values filled in, and how many rows it gave. For
// benchmarks and tests that check what the store reads. Uninstalls itself
// when destroyed, which must happen before the connection closes.
class StatementTrace {
public:
    using Observer = std::function<void(const std::string& sql, int rows)>;

    StatementTrace(sqlite3* db, Observer observer);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

private:
    static int event(unsigned type, void* self, void* statement, void* detail);

    struct Running {
        std::string sql;
        int rows = 0;
    };
    sqlite3* db_;
    Observer observer_;
    std::unordered_map<sqlite3_stmt*, Running> running_;
};

}  // namespace platform::store
