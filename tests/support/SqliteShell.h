#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vimo::test {

// What the `sqlite3` shell prints (standard output and error) for `sql` on
// the file, and whether it succeeded.
struct ShellAnswer {
    bool ok = false;
    std::string output;
};
ShellAnswer sqliteShell(const std::filesystem::path& file, const std::string& sql);

// Reads the file as someone debugging a store would, with the `sqlite3`
// shell: PRAGMA integrity_check, then SELECT count(*) of every table. The
// lines that failed; none when everything reads.
std::vector<std::string> unreadableInSqliteShell(const std::filesystem::path& file);

}  // namespace vimo::test
