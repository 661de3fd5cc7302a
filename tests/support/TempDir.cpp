#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vimo::test {

namespace {

// TMPDIR as the process found it, before a case pointed it at a folder of its own.
const std::filesystem::path& processTemporaryFolder() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();
    return folder;
}

// The case's name as one file name: parameterised cases have slashes in theirs.
std::string folderPrefix(std::string caseName) {
    std::replace(caseName.begin(), caseName.end(), '/', '_');
    return "vimo-test-" + caseName.substr(0, 100);
}

}  // namespace

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path(), "vimo-test") {}

TempDir::TempDir(const std::filesystem::path& parent, std::string_view prefix) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed in " + parent.string());
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TempDir TempDir::forProcess() { return TempDir(processTemporaryFolder(), "vimo-test"); }

CaseTemporaryFolder::CaseTemporaryFolder(const std::string& caseName)
    : folder_(processTemporaryFolder(), folderPrefix(caseName)), tmpdir_("TMPDIR", folder_.path().string()) {}

std::filesystem::path testResources() {
    if (const char* dir = std::getenv("VIMO_TEST_RESOURCES")) return dir;
    // Absolute, so that a test executable finds them from whatever folder it is run in.
    return std::filesystem::path(VIMO_SOURCE_DIR) / "tests/resources";
}

void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

}  // namespace vimo::test
