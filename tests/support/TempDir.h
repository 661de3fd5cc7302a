#pragma once

#include <filesystem>
#include <string>

namespace vimo::test {

// A fresh temporary folder, removed with everything in it at the end of the scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The checked-in resources folder of the tests (tests/resources).
std::filesystem::path testResources();

// Writes a file, creating its parent folders.
void writeFile(const std::filesystem::path& path, const std::string& contents);

}  // namespace vimo::test
