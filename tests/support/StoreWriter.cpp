// A second process writing to a store file, as the host app does beside the
// widgets. Driven by the tests through its standard input and output:
//
//   store-writer hold DATABASE SQL
//       takes the write lock (BEGIN IMMEDIATE), runs SQL without committing,
//       writes "held" and keeps the lock until its input closes; then it ends
//       without committing.
//   store-writer churn DATABASE SQL
//       commits SQL in one small transaction after the other, writes "started"
//       after the first, and goes on until its input closes; then it writes
//       the number of transactions committed.
//
// Any failure is written to standard error and ends it with status 1.
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(sqlite3* db, const char* what) {
    std::fprintf(stderr, "store-writer: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no connection");
    std::exit(1);
}

void run(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql.c_str());
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// True once standard input has closed; waits at most `milliseconds` for it.
bool inputClosed(int milliseconds) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, milliseconds) <= 0) return false;
    char buffer[256];
    return read(STDIN_FILENO, buffer, sizeof buffer) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "hold") != 0 && std::strcmp(argv[1], "churn") != 0)) {
        std::fprintf(stderr, "usage: store-writer hold|churn DATABASE SQL\n");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) fail(db, "open");
    sqlite3_busy_timeout(db, 10000);
    run(db, "PRAGMA synchronous = NORMAL");  // as the host app writes in WAL mode: no flush per commit
    std::string sql = argv[3];
    if (std::strcmp(argv[1], "hold") == 0) {
        run(db, "BEGIN IMMEDIATE");
        run(db, sql);
        say("held");
        while (!inputClosed(-1)) {
        }
        sqlite3_close_v2(db);  // never committed: the changes are rolled back
        return 0;
    }
    long commits = 0;
    do {
        run(db, "BEGIN IMMEDIATE");
        run(db, sql);
        run(db, "COMMIT");
        if (++commits == 1) say("started");
    } while (!inputClosed(0));
    std::printf("%ld\n", commits);
    sqlite3_close_v2(db);
    return 0;
}
