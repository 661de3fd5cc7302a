// sample-data: writes the bundled sample app-group container, dated from the
// platform clock (PLATFORM_CLOCK) in the device's time zone (TZ). See
// `sample-data --help`.
#include "tools/sample-data/SampleContainer.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/StandardOutput.h"
#include "platform/foundation/TimeZone.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The full help, printed only for --help or -h; an unknown option gets the first line of it on
// standard error instead.
constexpr const char* kUsage = R"(usage: sample-data [--root DIR] [--bundle DIR] [--force]

Writes the sample app-group container (four days of meals up to the clock,
favourite foods and recipes, water, a fast under way, goals and flags), dated
from PLATFORM_CLOCK (else the real clock) in the time zone TZ.

  --root DIR     the app-group containers root (default: $APP_GROUP_CONTAINERS,
                 else $XDG_DATA_HOME/app-groups, else ~/.local/share/app-groups)
  --bundle DIR   the widget program's bundle, for the data model and the group's
                 name (default: Pellora.appex in the build folder)
  --force        also replace a container that sample-data did not write

The new container is written beside the old one and swapped in whole; a
container sample-data wrote before, an empty folder or one whose stores hold
nothing yet (no object, no settings) is replaced, any other is left as it is
unless --force is given. A container kept elsewhere behind a symbolic link
keeps its link; a link to the containers or home folder, or above, is
refused. A run that was stopped is tidied up by the next one, which puts
back a container the stopped run had set aside, or stops naming it when
something else has taken its place.
)";

// Returns the exit status: 0 after help or a written container, 1 for any bad argument, a TZ
// problem, no containers root or a failed write. The arguments are all read before TZ is checked,
// so --help works whatever TZ holds.
int run(int argc, char* argv[]) {
    std::optional<fs::path> root;
    std::optional<fs::path> bundle;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option is matched only while a value follows it, so "--root" as the last argument
        // falls to the unknown-option error. A repeated --root or --bundle keeps its last value.
        if ((arg == "--root" || arg == "--bundle") && i + 1 < argc) {
            (arg == "--root" ? root : bundle) = fs::path(argv[++i]);
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "sample-data: unknown option or missing value: " << arg << "\n"
                      << "usage: sample-data [--root DIR] [--bundle DIR] [--force]\n";
            return 1;
        }
    }
    // A TZ the C library reads and the time zone database does not would
    // date the whole diary in GMT.
    if (auto problem = platform::TimeZone::environmentSettingProblem()) {
        std::cerr << "sample-data: " << *problem << "\n";
        return 1;
    }
    // The platform's containers root is asked for only when --root was not given; a --root given
    // is used as it stands.
    if (!root) root = platform::FileManager::containersRoot();
    if (!root) {
        std::cerr << "sample-data: no app-group containers folder; give --root DIR\n";
        return 1;
    }
    if (!bundle) {
        std::error_code ec;
        // /proc/self/exe names this program's own file, so two parent_path steps reach the folder
        // above its folder: for /build/bin/sample-data the bundle is /build/Pellora.appex.
        bundle = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "Pellora.appex";
    }
    try {
        // --force becomes replaceAny, and standard output is passed as the notes stream, so the
        // line about replacing a container whose stores are empty appears on standard output
        // before the final "wrote" line.
        fs::path container = vimo::sample::writeSampleContainer(*bundle, *root, force, &std::cout);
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
