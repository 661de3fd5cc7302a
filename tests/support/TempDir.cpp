#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vimo::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vimo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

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
