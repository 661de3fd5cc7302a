// bench-diary: writes the generated diaries of the request benchmark.
//
//   bench-diary --out DIR [--bundle DIR] [NAME ...]
//
// Each diary goes into DIR/NAME/, an app-group containers folder of its own
// (give it as APP_GROUP_CONTAINERS): "ten-years", "one-month",
// "ten-years-no-fast", "one-month-no-fast", "ten-years-few-favourites" and
// "one-month-few-favourites", or only those named. Dates
// count back from PLATFORM_CLOCK in TZ, so set both as the requests will.
// The bundle (for the data model and the group's name) defaults to
// ../Pellora.appex beside this program.
#include "bench/BenchDiary.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
    std::optional<fs::path> out;
    std::optional<fs::path> bundle;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--out" || arg == "--bundle") && i + 1 < argc) {
            (arg == "--out" ? out : bundle) = fs::path(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-') {
            names.push_back(arg);
        } else {
            std::cerr << "usage: bench-diary --out DIR [--bundle DIR] [NAME ...]\n";
            return arg == "--help" ? 0 : 1;
        }
    }
    if (!out) {
        std::cerr << "bench-diary: give the folder to write into with --out DIR\n";
        return 1;
    }
    if (!bundle) {
        std::error_code ec;
        bundle = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "Pellora.appex";
    }
    try {
        for (const auto& shape : vimo::bench::benchDiaries()) {
            if (!names.empty() && std::find(names.begin(), names.end(), shape.name) == names.end()) continue;
            auto started = std::chrono::steady_clock::now();
            vimo::bench::writeBenchDiary(shape, *bundle, *out / shape.name);
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
            std::cout << "wrote " << (*out / shape.name).string() << " in " << took.count() << " s\n";
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bench-diary: " << error.what() << "\n";
        return 1;
    }
}
