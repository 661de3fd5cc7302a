// sample-data: writes the bundled sample app-group container, dated from the
// platform clock (PLATFORM_CLOCK) in the device's time zone (TZ).
//
//   sample-data [--root DIR] [--bundle DIR]
//
// DIR defaults to the app-group containers root ($APP_GROUP_CONTAINERS, …);
// the bundle (for the data model and the group's name) to ../Pellora.appex.
#include "tools/sample-data/SampleContainer.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/StandardOutput.h"

#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

int run(int argc, char* argv[]) {
    std::optional<fs::path> root;
    std::optional<fs::path> bundle;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--root" || arg == "--bundle") && i + 1 < argc) {
            (arg == "--root" ? root : bundle) = fs::path(argv[++i]);
        } else {
            std::cerr << "usage: sample-data [--root DIR] [--bundle DIR]\n";
            return arg == "--help" ? 0 : 1;
        }
    }
    if (!root) root = platform::FileManager::containersRoot();
    if (!root) {
        std::cerr << "sample-data: no app-group containers folder; give --root DIR\n";
        return 1;
    }
    if (!bundle) {
        std::error_code ec;
        bundle = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "Pellora.appex";
    }
    try {
        fs::path container = vimo::sample::writeSampleContainer(*bundle, *root);
        std::cout << "wrote the sample container " << container.string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "sample-data: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    platform::CheckedStandardOutput output;
    return output.finish(run(argc, argv), "sample-data");
}
