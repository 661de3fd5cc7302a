#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// A prepared statement. Parameters are numbered from 1, columns from 0.
// Failures throw StoreError in the SQLite domain with SQLite's own code.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindNull(int index);
    void bind(int index, int64_t value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);
    void bind(int index, const Data& blob);
    // Numbers bind as integers or reals by their kind, dates as seconds since 2001.
    void bind(int index, const Value& value);
    int parameterCount() const;

    // True while a row is available.
    bool step();
    void execute() { while (step()) {} }
    // Ready for new bindings and a new run.
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    Data blob(int column) const;

    const std::string& sql() const { return sql_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

}  // namespace platform::store
