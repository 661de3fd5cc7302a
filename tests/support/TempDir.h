#pragma once

#include "tests/support/ScopedEnvironment.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vimo::test {

// A fresh temporary folder, removed with everything in it at the end of the scope.
class TempDir {
public:
    // In the temporary folder (TMPDIR), which during a case is the case's own.
    TempDir();
    // In `parent`, named after `prefix`.
    TempDir(const std::filesystem::path& parent, std::string_view prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // One that outlives the cases, for what a process sets up once: in the
    // temporary folder the process started with.
    static TempDir forProcess();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Points TMPDIR at a fresh folder of a case's own for the scope of the
// object, and removes it with whatever is in it. Every process the case
// starts inherits it, so what a death test's child or a program that stops
// makes there goes too, though they never remove it themselves.
class CaseTemporaryFolder {
public:
    explicit CaseTemporaryFolder(const std::string& caseName);

private:
    TempDir folder_;
    ScopedEnvironment tmpdir_;  // put back before the folder goes
};

// The checked-in resources folder of the tests (tests/resources).
std::filesystem::path testResources();

// Writes a file, creating its parent folders.
void writeFile(const std::filesystem::path& path, const std::string& contents);

}  // namespace vimo::test
