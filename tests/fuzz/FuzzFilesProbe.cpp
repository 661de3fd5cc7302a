// The fuzz harnesses' file helpers in a process of their own, for the tests
// to preload InterruptedCalls into:
//   fuzz_files_probe copy FROM TO | remove PATH | write PATH TEXT
#include "fuzz/FuzzFiles.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        if (command == "copy" && argc == 4) vimo::fuzz::copyTree(argv[2], argv[3]);
        else if (command == "remove" && argc == 3) vimo::fuzz::removeTree(argv[2]);
        else if (command == "write" && argc == 4) vimo::fuzz::writeFile(argv[2], argv[3]);
        else {
            std::fprintf(stderr, "usage: fuzz_files_probe copy FROM TO | remove PATH | write PATH TEXT\n");
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
