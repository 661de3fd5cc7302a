/*
 * Runs the sqlite3 command-line shell on a database file through popen and collects its standard
 * output and error together with whether it exited with status 0. unreadableInSqliteShell builds
 * on sqliteShell: it runs an integrity check, lists the tables, then counts each table's rows,
 * keeping the output of every step that failed.
 */
#include "tests/support/SqliteShell.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace vimo::test {

namespace {

// Wraps the word in single quotes for the shell; each embedded quote becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

ShellAnswer sqliteShell(const std::filesystem::path& file, const std::string& sql) {
    // -bail stops at the first failing statement, and 2>&1 puts the shell's error messages into
    // the output too.
    std::string command = "sqlite3 -bail " + quoted(file.string()) + " " + quoted(sql) + " 2>&1";
    ShellAnswer answer;
    FILE* shell = popen(command.c_str(), "r");
    // When popen fails, the answer stays not ok with empty output.
    if (!shell) return answer;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;) answer.output.append(buffer, n);
    int status = pclose(shell);
    // Failure includes a pclose error, a shell ended by a signal, and any non-zero exit status.
    answer.ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return answer;
}

std::vector<std::string> unreadableInSqliteShell(const std::filesystem::path& file) {
    std::vector<std::string> failures;
    auto check = sqliteShell(file, "PRAGMA integrity_check");
    // Only the exact output "ok\n" passes; any other report counts as a failure.
    if (!check.ok || check.output != "ok\n") failures.push_back("integrity_check: " + check.output);
    auto tables = sqliteShell(file, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables.ok) failures.push_back("tables: " + tables.output);
    std::istringstream names(tables.output);
    for (std::string table; std::getline(names, table);) {
        auto count = sqliteShell(file, "SELECT count(*) FROM \"" + table + "\"");
        if (!count.ok) failures.push_back(table + ": " + count.output);
    }
    return failures;
}

}  // namespace vimo::test
